// `explosionRock`: emitter "eRock" and its two particle types.
#include "game/effects/explosion_rock.h"

#include "engine/particles/particles.h"
#include "game/effects/effect_launch.h"

namespace game::explosionRock {
namespace {
// Shared by both entry points: create() hands it over to be filled and Launch starts that same
// emitter, so create() has to run before the first break-up.
nv::Ref<nv::particles::Emitter> emitter;

// Passed to createOnce as a function instead of being called here, so that making the types stays
// tied to making the emitter.
void defineTypes() {
  using nv::particles::defineType;
  // The fade-out begins at 800 ms of an 1800 ms life, which leaves it 1000 ms; shortening lifeMs
  // alone would cut the fade off.
  defineType("rockPart", {.images = {"Images/rockPart.png"},
                          .imageWidth = 32,
                          .imageHeight = 32,
                          .directionSpread = 360,
                          .speed = 50,
                          .speedVariation = 300,
                          .speedChange = -1,
                          .rotationSpread = 360,
                          .spin = 60,
                          .alphaStart = 0,
                          .fadeIn = 2.8,
                          .fadeOutDelay = 800,
                          .fadeOut = -1.4,
                          .scaleStart = 1,
                          .lifeMs = 1800,
                          .killOutsideScreen = true});
  // With speed at 0, the drift of a puff comes from speedVariation alone.
  defineType("SmokeRock", {.images = {"Images/smoke1_light_dark.png"},
                           .imageWidth = 128,
                           .imageHeight = 128,
                           .emissionRadius = 30,
                           .directionSpread = 360,
                           .speed = 0,
                           .speedVariation = 50,
                           .rotationSpread = 360,
                           .spin = 50,
                           .alphaStart = 0,
                           .fadeIn = 1.65,
                           .fadeOutDelay = 600,
                           .fadeOut = -0.8,
                           .scaleStart = 0.8,
                           .scaleVariation = 0.5,
                           .growth = 0.8,
                           .lifeMs = 2800,
                           .killOutsideScreen = true});
}
}  // namespace

void create() {
  // The names in the list must match those given to defineType letter for letter. The position
  // 300, 300 is only a starting value, since Launch places the break-up at its object.
  effects::createOnce(emitter, {.name = "eRock", .x = 300, .y = 300, .direction = 0}, defineTypes,
                      {{"rockPart", 50, 300, 0}, {"SmokeRock", 30, 400, 0}});
}

void Launch(const nv::Ref<nv::Object>& obj) { effects::launchScaledAt(emitter, obj); }

}  // namespace game::explosionRock
