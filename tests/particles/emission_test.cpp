// Emission windows: rate x duration particles, nothing before the delay, restart, looping.
#include "fixture.h"

namespace {
using ptest::Particles;

// The rate is in particles per second, the duration and delay in milliseconds: 50 for 300 ms gives
// 50 x 0.3 = 15.
struct WindowCase {
  double rate, duration, delay;
  size_t expected;
};

// The parameter comes through WithParamInterface because Particles already is a test fixture;
// TestWithParam would bring in a second Test base.
class EmissionCounts : public Particles, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(EmissionCounts, WindowGivesRateTimesDurationAfterItsDelay) {
  const WindowCase c = GetParam();
  auto em = emitterWith("steady", ptest::steadyType(), c.rate, c.duration, c.delay);
  ASSERT_TRUE(em->start());
  if (c.delay > 0) {
    run(c.delay);
    EXPECT_EQ(em->liveParticles(), 0u) << "nothing is emitted before the window opens";
  }
  run(c.duration);
  EXPECT_EQ(em->liveParticles(), c.expected);
  EXPECT_FALSE(em->isEmitting());
  // Counting live particles equals counting emitted ones only while none has died, so the steady
  // type must outlive the window and this extra half second.
  run(500);
  EXPECT_EQ(em->liveParticles(), c.expected) << "a closed window emits no more";
}

// The windows the game's effects use.
INSTANTIATE_TEST_SUITE_P(Windows, EmissionCounts,
                         ::testing::Values(WindowCase{50, 300, 0, 15}, WindowCase{30, 400, 0, 12},
                                           WindowCase{50, 100, 0, 5}, WindowCase{10, 500, 250, 5},
                                           WindowCase{200, 50, 0, 10}, WindowCase{20, 100, 0, 2},
                                           WindowCase{50, 200, 0, 10}));

TEST_F(Particles, FirstParticleAtOnePerSecondComesAfterOneSecond) {
  auto em = emitterWith("steady", ptest::steadyType(), 1, 99999, 0);
  em->start();
  // The two runs end at 998 and 1001 ms, on either side of the expected birth at 1000 ms, so the
  // test does not depend on that exact step.
  run(998);
  EXPECT_EQ(em->liveParticles(), 0u);
  run(3);
  EXPECT_EQ(em->liveParticles(), 1u);
}

TEST_F(Particles, RestartDuringAWindowKeepsEarlierParticlesAndEmitsAFullSet) {
  auto em = emitterWith("steady", ptest::steadyType(), 50, 300, 0);
  em->start();
  run(100);
  EXPECT_EQ(em->liveParticles(), 5u);
  // A restart replaces the open window. The 5 particles from the first 100 ms stay, and a fresh
  // 300 ms adds 15; if the old window also ran on, there would be 10 more.
  em->start();
  run(300);
  EXPECT_EQ(em->liveParticles(), 5u + 15u);
}

TEST_F(Particles, NewParticlesAreBornWhereTheEmitterIsAndDoNotFollowIt) {
  nv::particles::TypeDef d = ptest::steadyType();
  // Without speed a particle stays at its birthplace, so its position shows where it was emitted.
  d.speed = 0;
  auto em = emitterWith("still", d, 1000, 1, 0, {.x = 200, .y = 300});
  em->start();
  run(5);
  em->x = 900;
  em->y = 100;
  run(5);
  auto ps = em->particles();
  ASSERT_EQ(ps.size(), 1u);
  EXPECT_DOUBLE_EQ(ps[0].x, 200);
  EXPECT_DOUBLE_EQ(ps[0].y, 300);
  em->start();
  run(5);
  ps = em->particles();
  ASSERT_EQ(ps.size(), 2u);
  EXPECT_DOUBLE_EQ(ps[1].x, 900) << "the next launch starts at the new place";
}

TEST_F(Particles, LoopingEmitterStartsItsWindowsAgain) {
  auto em = emitterWith("steady", ptest::steadyType(), 10, 300, 0, {.looping = true});
  em->start();
  run(300);
  EXPECT_EQ(em->liveParticles(), 3u);
  EXPECT_TRUE(em->isEmitting());
  // A window that did not reopen would leave the count at 3.
  run(300);
  EXPECT_EQ(em->liveParticles(), 6u);
}

TEST_F(Particles, EmissionOnACircleUsesTheEmitterScale) {
  nv::particles::TypeDef d = ptest::steadyType();
  d.emissionRadius = 30;
  auto em = emitterWith("ring", d, 10000, 1, 0, {.x = 500, .y = 400});
  // The radius of 30 is doubled, so every particle starts 60 from the centre.
  em->emitterScale = 2;
  em->start();
  run(1);
  auto ps = em->particles();
  ASSERT_FALSE(ps.empty());
  for (const auto& p : ps) EXPECT_NEAR(std::hypot(p.x - 500, p.y - 400), 60, 1e-6);
}

TEST_F(Particles, FullPoolRecyclesTheOldestParticle) {
  // The window emits 20 particles, one every 10 ms, into a pool of 10. The newer half was born in
  // the last 100 ms.
  auto em = emitterWith("steady", ptest::steadyType(), 100, 200, 0, {.maxParticles = 10});
  em->start();
  run(200);
  auto ps = em->particles();
  ASSERT_EQ(ps.size(), 10u);
  for (const auto& p : ps) EXPECT_LT(p.age, 101) << "only the ten youngest are left";
}

TEST_F(Particles, NamesOfEmittersAndTypesAreUnique) {
  auto first = emitterWith("steady", ptest::steadyType(), 1, 1, 0, {.name = "twice"});
  // A taken name gives an empty result, and the first emitter stays the one found under it.
  EXPECT_FALSE(nv::particles::newEmitter({.name = "twice"}));
  EXPECT_FALSE(nv::particles::defineType("steady", ptest::steadyType()));
  EXPECT_TRUE(first);
  EXPECT_EQ(nv::particles::findEmitter("twice").get(), first.get());
  EXPECT_FALSE(first->attach("no such type", 1, 1, 0));
}

}  // namespace
