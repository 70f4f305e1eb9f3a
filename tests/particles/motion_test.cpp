// What the property values mean for one particle: speed and its change, direction, rotation,
// alpha, scale and colour over its life.
#include <cmath>

#include "fixture.h"

namespace {
using ptest::Particles;

// A single particle born at (640, 400) one step after the start.
nv::particles::ParticleView only(const nv::Ref<nv::particles::Emitter>& em) {
  auto ps = em->particles();
  // ASSERT_EQ cannot be used in a function that returns a value, so a wrong count is recorded here
  // and the empty list is handled below.
  EXPECT_EQ(ps.size(), 1u);
  return ps.empty() ? nv::particles::ParticleView{} : ps[0];
}

// The speed after t seconds is 300 * exp(-t), and the distance is its integral: about 189.64 units
// after one second. The tolerance of 0.01 is tight enough to catch a plain sum of speed times
// step, which is further off at 1 ms steps.
TEST_F(Particles, SpeedChangeDecaysTheSpeedExponentially) {
  nv::particles::TypeDef d = ptest::steadyType();
  d.speed = 300;
  d.speedChange = -1;
  auto em = emitterWith("slowing", d, 1000, 1, 0, {.x = 640, .y = 400, .direction = 90});
  em->start();
  run(1);
  run(1000);
  auto p = only(em);
  EXPECT_NEAR(p.x - 640, 300 * (1 - std::exp(-1.0)), 0.01);
  EXPECT_NEAR(p.y, 400, 1e-9);
}

TEST_F(Particles, SpeedAndSizeGrowWithTheEmitterScaleAtBirth) {
  nv::particles::TypeDef d = ptest::steadyType();
  d.speed = 100;
  d.scaleStart = 3;
  auto em = emitterWith("scaled", d, 1000, 1, 0, {.x = 640, .y = 400, .direction = 180});
  // Set before the start because a particle takes the scale at its birth: speed 2 x 100, size 2 x
  // 3. Read later, the scale of 1 would give size 3 and about half the way.
  em->emitterScale = 2;
  em->start();
  run(1);
  em->emitterScale = 1;  // later changes do not touch a born particle
  run(500);
  auto p = only(em);
  EXPECT_NEAR(p.y - 400, 100, 1e-6) << "down, at 2 x 100 units a second";
  EXPECT_DOUBLE_EQ(p.scale, 6);
}

// The variation adds from 0 up to just under 25 units a second, so after one second x lies above
// 615 and at most at 640. A draw of 0 leaves the particle where it was born, hence the LE.
TEST_F(Particles, ZeroSpreadMovesStraightAlongTheEmitterDirection) {
  nv::particles::TypeDef d = ptest::steadyType();
  d.speedVariation = 25;
  auto em = emitterWith("left", d, 20000, 1, 0, {.x = 640, .y = 400, .direction = 270});
  em->start();
  run(1);
  run(1000);
  for (const auto& p : em->particles()) {
    EXPECT_NEAR(p.y, 400, 1e-9);
    EXPECT_LE(p.x, 640);
    EXPECT_GT(p.x, 640 - 25);
  }
}

TEST_F(Particles, TurnedToMotionPointsAlongTheDirectionOfTravel) {
  nv::particles::TypeDef d = ptest::steadyType();
  d.speed = 100;
  d.directionSpread = 360;
  d.turnToMotion = true;
  d.spin = 90;  // ignored for a particle turned to its motion
  auto em = emitterWith("spark", d, 20000, 1, 0, {.x = 640, .y = 400});
  em->start();
  run(1);
  run(300);
  auto ps = em->particles();
  // Keeps the loop below from passing on an empty or tiny list.
  ASSERT_GT(ps.size(), 5u);
  for (const auto& p : ps) {
    // Rotation 0 points up and grows clockwise while y grows downwards, so the way is (sin, -cos)
    // times 30 units, from 100 units a second over 300 ms. At rotation 90 that is (30, 0). Had the
    // spin been applied, the angle would be 27 degrees off.
    double rad = p.rotation * M_PI / 180;
    EXPECT_NEAR(p.x - 640, 30 * std::sin(rad), 1e-6);
    EXPECT_NEAR(p.y - 400, -30 * std::cos(rad), 1e-6);
  }
}

TEST_F(Particles, RandomRotationIsAWholeDegreeThenSpins) {
  nv::particles::TypeDef d = ptest::steadyType();
  d.rotationSpread = 360;
  d.spin = 60;
  auto em = emitterWith("spin", d, 20000, 1, 0);
  em->start();
  run(1);
  auto born = em->particles();
  run(500);
  auto later = em->particles();
  // The emission window of 1 ms is over before the first list is taken, so both lists hold the
  // same particles in the same order.
  ASSERT_EQ(born.size(), later.size());
  for (size_t i = 0; i < born.size(); ++i) {
    EXPECT_EQ(born[i].rotation, std::round(born[i].rotation));
    EXPECT_GE(born[i].rotation, 1);
    EXPECT_LE(born[i].rotation, 360);
    // 60 degrees a second for half a second. The angle is not wrapped: a particle born at 350
    // reads 380.
    EXPECT_NEAR(later[i].rotation - born[i].rotation, 30, 1e-9);
  }
}

// Ages checked are 200, 800, 1799 and 1801 ms. The rise of 2.4 a second gives 0.48 at 200 and
// would give 1.92 at 800 without the cap. The fall of 1 a second starts at 800, leaves 0.001 at
// 1799 and passes zero by 1801, long before the life limit of 5000.
TEST_F(Particles, AlphaRisesCappedAtOneThenFallsAndTheParticleGoesAtZero) {
  nv::particles::TypeDef d = ptest::steadyType();
  d.alphaStart = 0;
  d.fadeIn = 2.4;
  d.fadeOutDelay = 800;
  d.fadeOut = -1;
  d.lifeMs = 5000;
  auto em = emitterWith("fade", d, 1000, 1, 0);
  em->start();
  run(1);
  run(200);
  EXPECT_NEAR(only(em).alpha, 0.48, 1e-9);
  run(600);
  EXPECT_NEAR(only(em).alpha, 1, 1e-9) << "never above 1";
  run(999);
  EXPECT_NEAR(only(em).alpha, 0.001, 1e-9);
  run(2);
  EXPECT_EQ(em->liveParticles(), 0u);
}

// Growth of 2 a second takes the scale from 1 to 2 in 500 ms. Then shrink acts alone: 4 a second
// brings it to 1 after 250 ms, where growth still running would leave 1.5, and to zero after 250
// more.
TEST_F(Particles, ShrinkReplacesGrowthAfterItsDelayAndTinyParticlesGo) {
  nv::particles::TypeDef d = ptest::steadyType();
  d.scaleStart = 1;
  d.growth = 2;
  d.hasShrink = true;
  d.shrinkDelay = 500;
  d.shrink = -4;
  auto em = emitterWith("shrink", d, 1000, 1, 0);
  em->start();
  run(1);
  run(500);
  EXPECT_NEAR(only(em).scale, 2, 1e-9);
  run(250);
  EXPECT_NEAR(only(em).scale, 1, 1e-9);
  run(250);
  EXPECT_EQ(em->liveParticles(), 0u);
}

TEST_F(Particles, ColourChangesPerSecondFromTheColourAtBirth) {
  nv::particles::TypeDef d = ptest::steadyType();
  // Blue starts far above 1 to show that colour values are not clamped: four seconds at 0.19 add
  // 0.76, giving 25.95.
  d.color = {0.19, 0.19, 25.19, 1};
  d.colorChangeR = d.colorChangeG = d.colorChangeB = 0.19;
  auto em = emitterWith("tint", d, 1000, 1, 0);
  em->start();
  run(1);
  nv::particles::editType("tint")->color = {1, 0, 0, 1};  // only for particles born later
  run(4000);
  auto p = only(em);
  EXPECT_NEAR(p.color.r, 0.95, 1e-9);
  EXPECT_NEAR(p.color.b, 25.95, 1e-9);
}

TEST_F(Particles, ChangedPropertyAppliesToParticlesBornAfterwards) {
  // One birth in each of the two milliseconds, so the edit falls between them.
  auto em = emitterWith("recolour", ptest::steadyType(), 1000, 2, 0);
  em->start();
  run(1);
  nv::particles::editType("recolour")->color = {0.2, 0.4, 0.6, 1};
  run(1);
  auto ps = em->particles();
  ASSERT_EQ(ps.size(), 2u);
  EXPECT_DOUBLE_EQ(ps[0].color.g, 1);
  EXPECT_DOUBLE_EQ(ps[1].color.g, 0.4);
  // An unknown name gives a null pointer, so a caller unsure of the name has to check before
  // writing through it.
  EXPECT_EQ(nv::particles::editType("unknown"), nullptr);
}

TEST_F(Particles, LifeLimitRemovesAParticleStillVisible) {
  nv::particles::TypeDef d = ptest::steadyType();
  d.lifeMs = 300;
  auto em = emitterWith("short", d, 1000, 1, 0);
  em->start();
  run(1);
  // The limit itself is already too old: alive at age 299, gone at 300.
  run(299);
  EXPECT_EQ(em->liveParticles(), 1u);
  run(1);
  EXPECT_EQ(em->liveParticles(), 0u);
}

}  // namespace
