// `sparks`: emitter "ssparks" and its two particle types.
#include "game/effects/sparks.h"

#include "engine/particles/particles.h"
#include "game/effects/effect_launch.h"

namespace game::sparks {
namespace {
// One emitter serves all hits: create() passes the handle on to be filled, and each Launch starts
// it again at a new point.
nv::Ref<nv::particles::Emitter> emitter;

// The type names differ from those of the other effects because the particle facility finds a type
// by its name, as vortex does when it recolours its stars.
void defineTypes() {
  using nv::particles::defineType;
  // The fade-out starts at 750 ms and has the remaining 3250 ms of the life to work in. Unlike the
  // sparks below, this type leaves killOutsideScreen at its default.
  defineType("SmokeSpark", {.images = {"Images/smoke1_light_dark.png"},
                            .imageWidth = 32,
                            .imageHeight = 32,
                            .emissionRadius = 30,
                            .directionSpread = 360,
                            .speed = 0,
                            .speedVariation = 50,
                            .rotationSpread = 360,
                            .spin = 50,
                            .alphaStart = 0,
                            .fadeIn = 1.25,
                            .fadeOutDelay = 750,
                            .fadeOut = -0.5,
                            .scaleStart = 0.8,
                            .scaleVariation = 0.5,
                            .growth = 0.8,
                            .lifeMs = 4000});
  // No fadeIn is needed because alphaStart is already 1: a spark shows at full strength at once
  // and starts to fade after 250 ms.
  defineType("SparkParticles", {.images = {"Images/spark.png"},
                                .imageWidth = 8,
                                .imageHeight = 32,
                                .anchorX = 0.5,
                                .anchorY = 1,
                                .directionSpread = 360,
                                .speed = 150,
                                .speedVariation = 50,
                                .turnToMotion = true,
                                .alphaStart = 1,
                                .fadeOutDelay = 250,
                                .fadeOut = -1,
                                .scaleStart = 0.3,
                                .scaleVariation = 0.3,
                                .color = {1, 0.78, 0.39, 1},
                                .lifeMs = 1500,
                                .killOutsideScreen = true});
}
}  // namespace

void create() {
  // Both names must be ones that defineTypes makes.
  effects::createOnce(emitter, {.name = "ssparks", .x = 100, .y = 100, .direction = 0}, defineTypes,
                      {{"SmokeSpark", 30, 400, 0}, {"SparkParticles", 50, 200, 0}});
}

// Takes plain coordinates, so there is no object to test or to scale by.
void Launch(double x, double y) { effects::launchAt(emitter, x, y); }

}  // namespace game::sparks
