// Particles: named emitters that throw out particles of named types, stepped by the game once a
// frame, drawn in batches at the emitter's place in the display tree.
//
// An emitter is a display object: place it, insert it into a group, and it draws at its depth.
// Its particles live in the coordinates of the emitter's parent: they are born where the emitter
// is and do not follow later moves of the emitter, but they turn and fade with the parent.
//
// Angles are degrees, 0 pointing up, growing clockwise (90 right, 270 left). Times in ms, rates
// and speeds per second, distances in content units. Colours are red, green, blue from 0 to 1.
//
// Time: the facility's clock is the platform clock minus the time spent frozen, so a wake-up never
// makes anything jump. update() moves everything by the time since the previous update.
//
// Pools: an emitter holds at most EmitterDef::maxParticles particles; when it is full a new
// particle takes the place of the emitter's oldest one (particles are cosmetic).
//
// Depends on engine/display (objects, drawing), engine/loop (clock, suspend/resume), engine/core.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/display/display.h"

namespace nv::particles {

// What a particle type's property values mean. A particle draws r = a fresh random real in [0, 1)
// for each "variation" below.
struct TypeDef {
  // Images, one chosen at random for each particle ("Images/x.png"), drawn at imageWidth x
  // imageHeight around the anchor (0.5, 0.5 = centre; 0.5, 1 = middle of the bottom edge).
  std::vector<std::string> images;
  double imageWidth = 32, imageHeight = 32;
  double anchorX = 0.5, anchorY = 0.5;
  // Birth place: 0 = at the emitter; R > 0 = a random point on the circle of R x emitter scale.
  double emissionRadius = 0;
  // Direction of motion: the emitter's direction + a uniform offset within +-spread/2.
  double directionSpread = 0;
  // Speed at birth = speed + r x speedVariation, times the emitter scale at birth.
  double speed = 0, speedVariation = 0;
  // The speed changes by speedChange x speed per second (-1: decays to ~37 % in a second).
  double speedChange = 0;
  // Rotation at birth = the emitter's direction + a random whole 1..rotationSpread (0: none);
  // then spin degrees per second. turnToMotion points the image's top along the motion instead.
  double rotationSpread = 0;
  double spin = 0;
  bool turnToMotion = false;
  // Alpha at birth = min(1, alphaStart + r x alphaVariation); it rises by fadeIn per second
  // (never above 1) until fadeOutDelay ms after birth, then changes by fadeOut per second; the
  // particle is removed when, past that delay, its alpha is 0.
  double alphaStart = 1, alphaVariation = 0;
  double fadeIn = 0, fadeOutDelay = 0, fadeOut = 0;
  // Scale at birth = scaleStart + r x scaleVariation; it changes by growth per second, or, when
  // hasShrink, by shrink per second from shrinkDelay ms after birth. Removed below 0.001.
  // Drawn size = image size x scale x the emitter scale at birth.
  double scaleStart = 1, scaleVariation = 0;
  double growth = 0;
  bool hasShrink = false;
  double shrinkDelay = 0, shrink = 0;
  // Tint at birth (multiplied into the image) and its change per second. Components may go
  // above 1; they are shown clamped to 1.
  Color color{1, 1, 1, 1};
  double colorChangeR = 0, colorChangeG = 0, colorChangeB = 0;
  BlendMode blend = BlendMode::Normal;
  // Removed at this age.
  double lifeMs = 1000;
  // Removed as soon as its position (in content units) leaves the screen rectangle captured at
  // load (the 1280 x 800 content area).
  bool killOutsideScreen = false;
};

// Creation of an emitter.
struct EmitterDef {
  std::string name;            // unique among live emitters
  double x = 0, y = 0;         // in the parent's coordinates
  double direction = 0;        // degrees
  bool showMarker = false;     // a small square at the emitter (debugging)
  bool looping = false;        // when every window has ended, start them all again
  Group* parent = nullptr;     // nullptr: the stage
  size_t maxParticles = 4096;  // pool size; full = recycle the oldest
  // Below 1, and while every attached type is additive: the particles are drawn into a layer of
  // that fraction of the output's resolution, which is then added to the picture scaled up.
  // For large soft particles that cover the screen many times over, where drawing them at full
  // resolution costs many full-screen fills a frame and shows no more detail.
  double layerResolution = 1;
};

// What a test or tool may read of a live particle.
struct ParticleView {
  double x, y;  // in the emitter parent's coordinates
  double alpha, scale, rotation, age;
  Color color;  // unclamped tint
};

struct Particle;
struct Attachment;

class Emitter : public Custom {
 public:
  explicit Emitter(const EmitterDef& def);
  ~Emitter() override;

  // Attaches a defined type: rate particles per second during a window of durationMs that opens
  // delayMs after each start. False when the type is unknown.
  bool attach(const std::string& type, double ratePerSecond, double durationMs, double delayMs);
  // (Re)starts every window from now with empty emission counts; particles already born go on.
  // Refused (false) while the facility is frozen.
  bool start();
  // True from start() until every window has ended (never ends when looping).
  bool isEmitting() const { return running_; }
  // Live particles, all or of one type.
  size_t liveParticles() const;
  size_t liveParticles(const std::string& type) const;
  std::vector<ParticleView> particles(const std::string& type = "") const;

  const std::string& emitterName() const { return emitterName_; }
  double direction;
  bool looping;
  bool showMarker;
  // Size and speed factor for particles born from now on (explosions scale to their target).
  double emitterScale = 1;
  double layerResolution;

  void drawSelf(DrawList& list, const Affine& world, double alpha) override;

  // Facility internals (particles.cpp): advance particles by dt, then emit for the window time.
  void step(double dtParticles, double nowMs);

 private:
  void emit(Attachment& a, size_t count);
  void drawParticles(DrawList& list, double alpha);
  bool drawLayer(DrawList& list, double alpha);
  // The software renderer's layer, summed by hand into a w x h buffer; false when it cannot.
  bool drawLayerByHand(DrawList& list, double alpha, int w, int h);
  void makeRoom(size_t count);
  std::string emitterName_;
  size_t maxParticles_;
  std::vector<Attachment> attachments_;
  bool running_ = false;
  double elapsed_ = 0;  // ms of the current run of windows
  double lastMs_ = 0;   // facility clock at the last emission step
};

// Readies the facility once (later calls do nothing): captures the display's content area as the
// screen rectangle and registers its own suspend/resume handler (freeze on suspend, wake on
// resume), so load it before anything else listens to system events.
void load();

// Makes a named emitter. Returns an empty handle when the name is in use. Loads the facility.
Ref<Emitter> newEmitter(const EmitterDef& def);
// The live emitter of that name, or an empty handle.
Ref<Emitter> findEmitter(const std::string& name);

// Defines a named particle type. False (and a log line) when the name is in use.
bool defineType(const std::string& name, const TypeDef& def);
// The live definition, to change a property after it is defined (nullptr when unknown).
// Birth values apply to particles born afterwards; rates also to living particles.
TypeDef* editType(const std::string& name);

// Steps every emitter and particle by the facility time since the previous update. Does nothing
// while frozen. The game calls it once a frame (no app hook does).
void update();

// Freeze: nothing moves, ages or is emitted; wake goes on from there with no jump.
void freeze();
void wake();
bool isFrozen();

// Removes every emitter (with its particles) and every particle type, and leaves the facility
// awake.
void cleanUp();

// The screen rectangle particles are killed outside of (content units).
struct Screen {
  double left = 0, top = 0, right = 1280, bottom = 800;
};
Screen screen();

// Leak checks.
size_t liveEmitters();
size_t liveParticles();
size_t liveTypes();

}  // namespace nv::particles
