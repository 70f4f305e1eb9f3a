// `hitSmoke`: emitter "eSMOKE2" (pointing left) and its two particle types.
#include "game/effects/hit_smoke.h"

#include "engine/particles/particles.h"
#include "game/effects/effect_launch.h"

namespace game::hitSmoke {
namespace {
// Holds the emitter between calls: create() passes it on to be filled, and Launch starts it at the
// position of the object it is given.
nv::Ref<nv::particles::Emitter> emitter;

void defineTypes() {
  using nv::BlendMode;
  using nv::particles::defineType;
  // Fade-out and shrinking share a delay of 1000 ms, so both set in together, a third of the way
  // into the 3000 ms life; change the two delays as a pair. Screen blending can only lighten what
  // lies behind: 0.5 over 0.5 gives 0.75, and black parts of the image leave no trace.
  defineType("Smoke2", {.images = {"Images/smoke_.png"},
                        .imageWidth = 100,
                        .imageHeight = 100,
                        .directionSpread = 0,
                        .speed = 0,
                        .speedVariation = 25,
                        .rotationSpread = 360,
                        .spin = 20,
                        .alphaStart = 0,
                        .fadeIn = 1,
                        .fadeOutDelay = 1000,
                        .fadeOut = -0.5,
                        .scaleStart = 0.5,
                        .scaleVariation = 0.75,
                        .growth = 0.5,
                        .hasShrink = true,
                        .shrinkDelay = 1000,
                        .shrink = -0.01,
                        .blend = BlendMode::Screen,
                        .lifeMs = 3000,
                        .killOutsideScreen = true});
  // The anchor is the middle of the bottom edge, so turnToMotion swings the 8 x 32 streak about
  // its end and not its centre.
  defineType("SparkParticles2", {.images = {"Images/spark.png"},
                                 .imageWidth = 8,
                                 .imageHeight = 32,
                                 .anchorX = 0.5,
                                 .anchorY = 1,
                                 .directionSpread = 360,
                                 .speed = 50,
                                 .speedVariation = 25,
                                 .turnToMotion = true,
                                 .alphaStart = 1,
                                 .fadeOutDelay = 250,
                                 .fadeOut = -1,
                                 .scaleStart = 0.3,
                                 .scaleVariation = 0.3,
                                 .color = {1, 0.78, 0.39, 1},
                                 .lifeMs = 1000,
                                 .killOutsideScreen = true});
}
}  // namespace

void create() {
  // Direction 270 steers the smoke, whose directionSpread is 0; the sparks spread over 360 degrees
  // and fly all ways regardless.
  effects::createOnce(emitter, {.name = "eSMOKE2", .x = 111, .y = 111, .direction = 270},
                      defineTypes, {{"Smoke2", 20, 100, 0}, {"SparkParticles2", 50, 100, 0}});
}

void Launch(const nv::Ref<nv::Object>& obj) {
  // Only the position is read, so the puff has the same size for a small or a large object. The x
  // and y are passed on as the object holds them, without conversion from its parent's
  // coordinates.
  if (nv::Object* o = obj.get()) effects::launchAt(emitter, o->x, o->y);
}

}  // namespace game::hitSmoke
