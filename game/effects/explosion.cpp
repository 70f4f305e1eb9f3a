// `explosion`: emitter "eExpl" and its six particle types.
#include "game/effects/explosion.h"

#include "engine/particles/particles.h"
#include "game/effects/effect_launch.h"

namespace game::explosion {
namespace {
// The single emitter of this module: create fills it and Launch moves and restarts it. Two
// launches close together therefore share one emitter, and the second takes over its position and
// scale.
nv::Ref<nv::particles::Emitter> emitter;

// Handed to createOnce as a function pointer, which calls it only after a new emitter was made.
// The names defined here must match the attachment names in create letter for letter. Designated
// initializers have to follow the field order of the struct, and a field left out keeps the
// struct's default, so a new setting goes in at its declared place.
void defineTypes() {
  using nv::BlendMode;
  using nv::particles::defineType;
  // Debris: 50 per second for 300 ms gives about 15 pieces. The speed variation of 300 is far
  // larger than the base speed of 50, so the pieces scatter at very uneven speeds. This is the one
  // type here that sets killOutsideScreen.
  defineType("shipPart", {.images = {"Images/shipPart.png"},
                          .imageWidth = 16,
                          .imageHeight = 32,
                          .directionSpread = 360,
                          .speed = 50,
                          .speedVariation = 300,
                          .speedChange = -1,
                          .rotationSpread = 360,
                          .spin = 60,
                          .alphaStart = 0,
                          .fadeIn = 2.4,
                          .fadeOutDelay = 800,
                          .fadeOut = -1,
                          .scaleStart = 1,
                          .lifeMs = 1600,
                          .killOutsideScreen = true});
  // The wide fire layer: its speed of 250 is more than three times that of FireballBright, and the
  // stronger negative speedChange brakes it harder. Additive blending makes overlapping sprites
  // brighten each other.
  defineType("FireballSlow", {.images = {"Images/fireball_medium.png"},
                              .imageWidth = 128,
                              .imageHeight = 128,
                              .emissionRadius = 10,
                              .directionSpread = 360,
                              .speed = 250,
                              .speedVariation = 25,
                              .speedChange = -4,
                              .rotationSpread = 360,
                              .spin = 20,
                              .alphaStart = 0,
                              .alphaVariation = 0.25,
                              .fadeIn = 2.4,
                              .fadeOutDelay = 400,
                              .fadeOut = -0.85,
                              .scaleStart = 0.1,
                              .scaleVariation = 0.2,
                              .growth = 1.8,
                              .blend = BlendMode::Add,
                              .lifeMs = 2400});
  // The hot core: it starts at full alpha, moves slowly and spins the opposite way to
  // FireballSlow, so the two layers do not turn as one. Growth and shrink are both set; the shrink
  // waits 400 ms, so the sprite swells first.
  defineType("FireballBright", {.images = {"Images/fireball_bright.png"},
                                .imageWidth = 128,
                                .imageHeight = 128,
                                .emissionRadius = 30,
                                .directionSpread = 360,
                                .speed = 75,
                                .speedVariation = 15,
                                .speedChange = -2,
                                .rotationSpread = 360,
                                .spin = -20,
                                .alphaStart = 1,
                                .fadeIn = 2.4,
                                .fadeOutDelay = 160,
                                .fadeOut = -3.4,
                                .scaleStart = 0.1,
                                .scaleVariation = 0.2,
                                .growth = 3.4,
                                .hasShrink = true,
                                .shrinkDelay = 400,
                                .shrink = -0.013,
                                .blend = BlendMode::Add,
                                .lifeMs = 1600});
  // A short burst, 50 per second for 100 ms, about 5 sprites. It starts at scale 3, the largest of
  // the six, and shrinks with no delay, while the fireballs start near 0.1 and grow.
  defineType("ExplosionFlash", {.images = {"Images/flare.png"},
                                .imageWidth = 128,
                                .imageHeight = 128,
                                .directionSpread = 360,
                                .rotationSpread = 360,
                                .spin = 60,
                                .alphaStart = 0,
                                .fadeIn = 6,
                                .fadeOutDelay = 250,
                                .fadeOut = -2,
                                .scaleStart = 3,
                                .hasShrink = true,
                                .shrinkDelay = 0,
                                .shrink = -1,
                                .blend = BlendMode::Add,
                                .lifeMs = 1000});
  // Base speed is 0, so any drift comes from the variation of 50 alone. The blend is left at its
  // default, since additive blending can only brighten and would lose the dark parts of the smoke.
  defineType("ExplosionSmoke", {.images = {"Images/smoke1_light_dark.png"},
                                .imageWidth = 128,
                                .imageHeight = 128,
                                .emissionRadius = 30,
                                .directionSpread = 360,
                                .speed = 0,
                                .speedVariation = 50,
                                .rotationSpread = 360,
                                .spin = 30,
                                .alphaStart = 0,
                                .fadeIn = 1.55,
                                .fadeOutDelay = 500,
                                .fadeOut = -0.7,
                                .scaleStart = 0.5,
                                .scaleVariation = 0.5,
                                .growth = 2,
                                .lifeMs = 2800});
  // turnToMotion lines each spark up with its flight, which is why no rotationSpread or spin is
  // given. With fadeIn at 0, the starting alpha of 0.5 and its variation decide how visible a
  // spark is from the outset. The color tints the image orange.
  defineType("ExplosionSparks", {.images = {"Images/sparks1.png"},
                                 .imageWidth = 128,
                                 .imageHeight = 128,
                                 .emissionRadius = 30,
                                 .directionSpread = 360,
                                 .speed = 250,
                                 .speedVariation = 100,
                                 .speedChange = -1,
                                 .turnToMotion = true,
                                 .alphaStart = 0.5,
                                 .alphaVariation = 0.5,
                                 .fadeIn = 0,
                                 .fadeOutDelay = 0,
                                 .fadeOut = -1,
                                 .scaleStart = 0.15,
                                 .scaleVariation = 0.5,
                                 .growth = 0.75,
                                 .color = {1, 0.39, 0, 1},
                                 .blend = BlendMode::Screen,
                                 .lifeMs = 2000});
}
}  // namespace

// The position of 300, 300 is only a starting value, as each launch overwrites it. Attachment
// numbers are rate per second, duration and delay in ms. Smoke waits 250 ms, so the flash and fire
// show first, and it also ends last: 250 + 500 + 2800 puts its final particle at about 3550 ms,
// against 2800 ms for FireballSlow.
void create() {
  effects::createOnce(emitter, {.name = "eExpl", .x = 300, .y = 300, .direction = 0}, defineTypes,
                      {{"shipPart", 50, 300, 0},
                       {"FireballSlow", 30, 400, 0},
                       {"FireballBright", 30, 400, 0},
                       {"ExplosionFlash", 50, 100, 0},
                       {"ExplosionSmoke", 10, 500, 250},
                       {"ExplosionSparks", 200, 50, 0}});
}

// Needs create to have run, otherwise the emitter is empty and nothing is shown. The explosion
// follows the object's size at the moment of the call: a 64 by 128 object gives scale 0.5.
// Position is copied once, so the emitter does not track an object that moves on afterwards.
void Launch(const nv::Ref<nv::Object>& obj) { effects::launchScaledAt(emitter, obj); }

}  // namespace game::explosion
