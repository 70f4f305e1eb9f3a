// Launching the four effects: where, how large, with what kind of object, and under a freeze.
#include "engine/display/display.h"
#include "fixture.h"
#include "game/effects/explosion.h"
#include "game/effects/explosion_rock.h"
#include "game/effects/hit_smoke.h"
#include "game/effects/sparks.h"

namespace {

class Launch : public etest::Effects {
 protected:
  // The base set-up clears the whole particle facility, so it has to run before the four create()
  // calls. In the other order their emitters would be gone before a test begins.
  void SetUp() override {
    Effects::SetUp();
    game::hitSmoke::create();
    game::explosion::create();
    game::explosionRock::create();
    game::sparks::create();
    // From here each 1 ms frame that run() makes updates the facility once. The particle ages in
    // the tests below are exact to the millisecond because of this.
    stepParticles();
  }
  // The coordinates are the rectangle's centre, and with no parent given they can be compared with
  // emitter positions directly.
  static nv::Ref<nv::Rect> objectAt(double x, double y, double w, double h) {
    return nv::display::newRect(nullptr, x, y, w, h);
  }
  static nv::Ref<nv::particles::Emitter> eExpl() { return nv::particles::findEmitter("eExpl"); }
};

TEST_F(Launch, TheFourModulesMakeTheirNamedEmitters) {
  EXPECT_EQ(nv::particles::liveEmitters(), 4u);
  for (const char* n : {"eExpl", "eRock", "eSMOKE2", "ssparks"}) {
    auto e = nv::particles::findEmitter(n);
    ASSERT_TRUE(e) << n;
    EXPECT_FALSE(e->isEmitting()) << n << " is idle until launched";
  }
  // FlashStandsStillAndHitSmokeDriftsOnlyLeftSlowly sees puffs keep their y while x falls, so this
  // angle has to mean left.
  EXPECT_EQ(nv::particles::findEmitter("eSMOKE2")->direction, 270);
}

TEST_F(Launch, ExplosionsAtAnObjectWithoutASizeDoNothing) {
  auto group = nv::display::newGroup();  // no width or height
  auto gone = objectAt(100, 100, 50, 50);
  // The Ref stays in scope after its object is removed, so the launches below receive a reference
  // that has become empty, as the {} one is from the start.
  nv::remove(gone);
  game::explosion::Launch(group);
  game::explosionRock::Launch(group);
  game::explosion::Launch(gone);
  game::explosionRock::Launch(gone);
  game::hitSmoke::Launch(gone);
  game::explosion::Launch({});
  // A launched explosion gives birth to its first flash after 20 ms, so 200 ms would show a launch
  // that was not refused.
  run(200);
  EXPECT_EQ(nv::particles::liveParticles(), 0u);
  nv::remove(group);
}

struct ScaleCase {
  double w, h, scale;
};
class ExplosionScale : public Launch, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ExplosionScale, EmitterScaleIsTheLargerSideOver256) {
  const ScaleCase c = GetParam();
  auto obj = objectAt(640, 400, c.w, c.h);
  game::explosion::Launch(obj);
  EXPECT_DOUBLE_EQ(eExpl()->emitterScale, c.scale);
  EXPECT_EQ(eExpl()->x, 640);
  run(25);  // the first flash is born at 20 ms (50 a second)
  auto flash = eExpl()->particles("ExplosionFlash");
  ASSERT_FALSE(flash.empty());
  // The age is read from the particle, so the check does not depend on the exact frame of birth.
  // At age 5 ms and emitter scale 2 the expected scale is (3 - 0.005) x 2 = 5.99.
  EXPECT_NEAR(flash[0].scale, (3 - flash[0].age / 1000) * c.scale, 1e-9)
      << "born at 3 x the emitter scale, shrinking by 1 a second";
  nv::remove(obj);
}

// One case is wider than high and two are higher than wide: 512 / 256 = 2, 256 / 256 = 1 and 128 /
// 256 = 0.5.
INSTANTIATE_TEST_SUITE_P(Sizes, ExplosionScale,
                         ::testing::Values(ScaleCase{512, 200, 2}, ScaleCase{100, 256, 1},
                                           ScaleCase{64, 128, 0.5}));

TEST_F(Launch, SecondLaunchMovesTheEmissionAndGetsAFullSet) {
  auto first = objectAt(400, 400, 256, 256), second = objectAt(800, 400, 256, 256);
  game::explosion::Launch(first);
  run(100);
  game::explosion::Launch(second);
  run(400);
  // shipPart: 50 a second for 300 ms, none gone yet.
  EXPECT_EQ(eExpl()->liveParticles("shipPart"), 5u + 15u);
  // ExplosionFlash never moves: the first 100 ms emitted them all at the first place.
  auto flash = eExpl()->particles("ExplosionFlash");
  // A flash lives 750 ms and the oldest is under 500 ms old here, so none has gone: five from the
  // first launch and five from the second.
  ASSERT_EQ(flash.size(), 10u);
  int atFirst = 0;
  for (const auto& p : flash) atFirst += p.x == 400;
  EXPECT_EQ(atFirst, 5);
  nv::remove(first);
  nv::remove(second);
}

TEST_F(Launch, FlashStandsStillAndHitSmokeDriftsOnlyLeftSlowly) {
  auto obj = objectAt(640, 400, 256, 256);
  game::explosion::Launch(obj);
  game::hitSmoke::Launch(obj);
  run(1);
  run(600);
  for (const auto& p : eExpl()->particles("ExplosionFlash")) {
    EXPECT_EQ(p.x, 640);
    EXPECT_EQ(p.y, 400);
  }
  auto smoke = nv::particles::findEmitter("eSMOKE2")->particles("Smoke2");
  ASSERT_FALSE(smoke.empty());
  for (const auto& p : smoke) {
    EXPECT_NEAR(p.y, 400, 1e-9);
    EXPECT_LE(p.x, 640);
    // The leftward speed stays under 25 units a second, so a puff 400 ms old is still right of
    // 630. The 1e-9 lets a newborn at exactly 640 pass.
    EXPECT_GT(p.x, 640 - 25 * p.age / 1000.0 - 1e-9);
  }
  nv::remove(obj);
}

TEST_F(Launch, DebrisLeavingTheContentAreaGoesAtOnceButFireballsDoNot) {
  auto obj = objectAt(1275, 400, 256, 256);
  game::explosion::Launch(obj);
  bool fireballOutside = false;
  // The centre is 5 units from the right edge at 1280. Single steps of 1 ms catch debris that
  // stays outside for even one frame.
  for (int ms = 0; ms < 400; ++ms) {
    run(1);
    for (const auto& p : eExpl()->particles("shipPart")) ASSERT_LE(p.x, 1280);
    for (const auto& p : eExpl()->particles("FireballSlow")) fireballOutside |= p.x > 1280;
  }
  EXPECT_TRUE(fireballOutside);
  nv::remove(obj);
}

TEST_F(Launch, FrozenEffectsNeitherMoveNorAgeAndGoOnWhenWoken) {
  auto obj = objectAt(640, 400, 256, 256);
  game::explosion::Launch(obj);
  game::sparks::Launch(300, 300);
  run(200);
  nv::particles::freeze();
  size_t live = nv::particles::liveParticles();
  auto sparks = nv::particles::findEmitter("ssparks")->particles();
  // A shipPart lives 1600 ms, so if ages ran on during the freeze the count would have dropped by
  // now.
  run(5000);
  EXPECT_EQ(nv::particles::liveParticles(), live);
  auto still = nv::particles::findEmitter("ssparks")->particles();
  ASSERT_EQ(still.size(), sparks.size());
  for (size_t i = 0; i < still.size(); ++i) EXPECT_EQ(still[i].x, sparks[i].x);
  game::sparks::Launch(900, 300);  // refused while frozen
  nv::particles::wake();
  run(1);
  // One frame has passed since wake(), so the age grows by 1 ms and not by the 5000 ms spent
  // frozen.
  EXPECT_NEAR(nv::particles::findEmitter("ssparks")->particles()[0].age, sparks[0].age + 1, 1e-9);
  EXPECT_EQ(nv::particles::findEmitter("ssparks")->x, 900) << "moved, but not started";
  run(3000);
  EXPECT_EQ(nv::particles::liveParticles(), 0u) << "everything ends in its own time";
  nv::remove(obj);
}

TEST_F(Launch, CleanUpFreesTheEffectsAndTheyCanBeMadeAgain) {
  auto obj = objectAt(640, 400, 256, 256);
  game::explosion::Launch(obj);
  run(100);
  nv::particles::cleanUp();
  EXPECT_EQ(nv::particles::liveEmitters(), 0u);
  game::explosion::Launch(obj);  // the module's emitter is gone: nothing happens
  EXPECT_EQ(nv::particles::liveParticles(), 0u);
  // cleanUp() took the emitter but not the frame listener from SetUp, so making the module's
  // emitter again is enough for the next launch to emit.
  game::explosion::create();
  game::explosion::Launch(obj);
  run(50);
  EXPECT_GT(nv::particles::liveParticles(), 0u);
  nv::remove(obj);
}

}  // namespace
