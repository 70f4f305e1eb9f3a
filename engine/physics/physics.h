// Physics: a Box2D 2.4 world used as an overlap detector for display objects.
//
// Bodies FOLLOW their display objects. Objects move by code, transitions and the level scroll;
// before every step each body is placed (teleported) at its object's image centre and world
// rotation, so objects nested in moved or rotated groups work. Nothing is ever pushed: to Box2D
// every fixture is a sensor, solid or not, so touching only reports. Every moving body is kept
// awake, so teleported bodies never stop reporting. A body's outline is fixed when it is made:
// later changes of the object's size or scale do not reshape it, unless fitToObject is asked to.
//
// Collisions are reported per pair of bodies: "began" when they start to touch, "ended" when they
// stop. Contacts are queued during the step and delivered after it, inside the app's Physics
// hook, so a listener may remove either object (or others). Rules:
//   - no event involving an object (or a body) that has been removed is ever delivered, even one
//     queued before the removal in the same delivery;
//   - removing an object or its body ends its contacts silently (no "ended");
//   - making a body inactive ends its contacts silently; inactive bodies meet nothing. When it is
//     made active again, a pair that still touches at the next step goes on without a new
//     "began"; a pair that no longer touches then gets its "ended". So a freeze and wake-up with
//     nothing moved in between reports nothing.
//   - each event goes to the older body's listener, then the younger's, then the global ones;
//   - Box2D only reports pairs where at least one body is dynamic.
//
// Units: 30 content units = 1 metre (kUnitsPerMetre); gravity is in metres per second squared
// and, as bodies only follow their objects, is kept as a setting that moves nothing.
// Depends on engine/display (objects, handles, remove hook) and engine/loop (the Physics hook).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/display/display.h"

namespace nv::physics {

// Content units per Box2D metre.
constexpr double kUnitsPerMetre = 30.0;

enum class BodyType { Static, Dynamic, Kinematic };
enum class ShapeKind { Rectangle, Polygon, Circle };

// One fixture. Polygon vertices and the circle are around the object's image centre, in the
// image's own units (scaled by BodyDef::xScale/yScale); a rectangle is the object's drawn bounds.
struct ShapeDef {
  ShapeKind kind = ShapeKind::Rectangle;
  std::vector<double> vertices;  // Polygon: flat x1, y1, x2, y2, ...; 3 or more points (hulled)
  double radius = 0;             // Circle, scaled by xScale
  double density = 1, friction = 0.3, bounce = 0;
  // A collision filter applies only when categoryBits > 0; otherwise the fixture meets everything.
  uint16_t categoryBits = 0, maskBits = 0;
  int16_t groupIndex = 0;
};

// What addBody makes. No shapes means one rectangle of the object's bounds.
struct BodyDef {
  BodyType type = BodyType::Dynamic;
  bool isBullet = false;
  double xScale = 1, yScale = 1;  // scale of polygon vertices and circle radius
  std::vector<ShapeDef> shapes;
};

enum class Phase { Began, Ended };
const char* phaseName(Phase p);

// A collision as a listener sees it: self is the listener's object, other the one touched.
struct CollisionEvent {
  Phase phase;
  Ref<Object> self;
  Ref<Object> other;
};
using CollisionListener = std::function<void(const CollisionEvent&)>;

enum class DrawMode { Normal, Hybrid, Debug };

// Starts the world and installs the step in the app's Physics hook. Call once at engine start;
// later calls do nothing.
void start();
bool isStarted();

// World settings; they stay in force until changed.
void setGravity(double gx, double gy);
void setIterations(int positionIterations, int velocityIterations);
int positionIterations();
int velocityIterations();
// "normal": no outlines; "hybrid": outlines over the objects; "debug": outlines only.
// Returns false (and changes nothing) for any other name.
bool setDrawMode(const std::string& mode);
DrawMode drawMode();

// Gives obj a body (replacing one it has). False, with a reason, when no outline could be made
// (too small, no area, not a number); obj then has no body.
bool addBody(Object* obj, const BodyDef& def = {}, std::string* error = nullptr);
// Fits a body made as one rectangle (no shapes given) to the object's drawn bounds as they are
// now, after its size or scale changed, keeping the body, its listener and its contacts: a pair
// that still touches at the next step goes on without a new "began"; one that no longer does
// gets its "ended". Nothing changes when the bounds are the same. False (body unchanged) without
// a rectangle body or when the new rectangle is unusable.
bool fitToObject(Object* obj, std::string* error = nullptr);
// Removes obj's body and its collision listener; the object stays. No-op without a body.
void removeBody(Object* obj);
bool hasBody(const Object* obj);
// Active bodies take part in collisions; a new body is active. No-op without a body.
void setActive(Object* obj, bool active);
bool isActive(const Object* obj);
// Number of bodies in the world (leak checks).
size_t liveBodies();

// The listener of obj's body (nullptr clears it); it goes with the body. No-op without a body.
void setCollisionListener(Object* obj, CollisionListener fn);
using ListenerId = uint64_t;
// Listeners for every collision, called after the objects' own (self = one body, other = the
// other), in registration order.
ListenerId addGlobalListener(CollisionListener fn);
void removeGlobalListener(ListenerId id);

// The body's outline as content points, one list per fixture (a circle as 16 points), at the
// place the last step put it. Empty without a body.
std::vector<std::vector<double>> outline(const Object* obj);

// Checks that a polygon makes a usable outline at the given scale: finite, with an area, at most
// 8 corners after hulling. Pure geometry, no world needed.
bool checkPolygon(const std::vector<double>& vertices, double xScale, double yScale,
                  std::string* why);

// One step: place bodies, update contacts, deliver collisions. The Physics hook calls it each
// frame with the frame's length; bodies only follow their objects, so the length changes nothing.
void step(double dtMs);
// Removes every body and listener and restores the default settings (tests).
void reset();

}  // namespace nv::physics
