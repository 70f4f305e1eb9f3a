// How long each particle type of the effects and the background lives, from its property
// values: a burst of one type is checked just before and just after the moment it is gone.
#include <functional>

#include "fixture.h"
#include "game/effects/explosion.h"
#include "game/effects/explosion_rock.h"
#include "game/effects/hit_smoke.h"
#include "game/effects/sparks.h"
#include "game/effects/vortex.h"

namespace {

struct GoneCase {
  const char* type;
  double firstGone, lastGone;  // ms after birth
  // What is left just before the last one goes (negative: not checked).
  double alphaLeft = -1, scaleLeft = -1;
};

void PrintTo(const GoneCase& c, std::ostream* os) { *os << c.type; }

class GoneAfter : public etest::Effects, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(GoneAfter, BurstIsGoneWhenItsValuesSay) {
  const GoneCase c = GetParam();
  game::hitSmoke::create();
  game::explosion::create();
  game::explosionRock::create();
  game::sparks::create();
  if (!nv::particles::editType(c.type)) game::vortex::create();
  stepParticles();
  auto probe = nv::particles::newEmitter({.name = "probe", .x = 640, .y = 400});
  ASSERT_TRUE(probe->attach(c.type, 10000, 1, 0));
  probe->start();
  run(1);  // ten particles are born now
  ASSERT_EQ(probe->liveParticles(), 10u);
  run(c.firstGone - 2);
  EXPECT_EQ(probe->liveParticles(), 10u) << "all alive 2 ms before the first is gone";
  run(c.lastGone - c.firstGone + 1);
  if (c.alphaLeft >= 0 || c.scaleLeft >= 0) {
    auto ps = probe->particles();
    ASSERT_FALSE(ps.empty());
    if (c.alphaLeft >= 0) {
      EXPECT_NEAR(ps[0].alpha, c.alphaLeft, 0.005);
    }
    if (c.scaleLeft >= 0) {
      EXPECT_NEAR(ps[0].scale, c.scaleLeft, 0.005);
    }
  }
  run(3);
  EXPECT_EQ(probe->liveParticles(), 0u) << "all gone 2 ms after the last is due";
}

INSTANTIATE_TEST_SUITE_P(
    Types, GoneAfter,
    ::testing::Values(GoneCase{"shipPart", 1600, 1600, 0.2}, GoneCase{"FireballSlow", 1529, 1577},
                      GoneCase{"FireballBright", 454, 455},
                      GoneCase{"ExplosionFlash", 750, 750, -1, 2.25},
                      GoneCase{"ExplosionSmoke", 1607, 1608},
                      GoneCase{"ExplosionSparks", 500, 1000}, GoneCase{"rockPart", 1514, 1515},
                      GoneCase{"SmokeRock", 1838, 1838}, GoneCase{"Smoke2", 3000, 3000},
                      GoneCase{"SparkParticles2", 1000, 1000, 0.25},
                      GoneCase{"SmokeSpark", 2625, 2625}, GoneCase{"SparkParticles", 1250, 1250},
                      GoneCase{"Stars1", 4000, 4000}, GoneCase{"Cloud", 6250, 6250}),
    [](const ::testing::TestParamInfo<GoneCase>& i) { return std::string(i.param.type); });

}  // namespace
