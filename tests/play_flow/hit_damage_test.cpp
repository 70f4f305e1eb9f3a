// What one hit of the droid's gun and of the laser beam costs a target in the real scene, at the
// lowest and the highest upgrade level, with the size the shot or the beam grows to: the hit
// points a sturdy target loses, hit by hit.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "flow_fixture.h"

using namespace flow_test;
using game::play::currentHP;

class HitDamage : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    g().playerData.armLvl = 10;  // outlasts whatever reaches the ship meanwhile
  }
  // One enemy of the level that never acts and cannot be destroyed by a few hits, at (x, y);
  // every other one far away to the right.
  static nv::Ref<nv::Object> sturdyTarget(double x, double y) {
    nv::Ref<nv::Object> target = loneEnemy();
    EXPECT_TRUE(target);
    if (!target) return {};
    game::play::setFullHP(target.get(), 1e6);
    game::play::setCurrentHP(target.get(), 1e6);
    ps().of(target.get()).shooting = 100;
    target->x = x;
    target->y = y;
    return target;
  }
  // The hit points the target loses, frame by frame, while frames run for `ms`; `steer` runs
  // before each frame.
  static std::vector<double> losses(
      const nv::Ref<nv::Object>& target, double ms, const std::function<void()>& steer = [] {}) {
    std::vector<double> out;
    double hp = currentHP(target.get());
    const double end = nv::app::getTimer() + ms;
    while (nv::app::getTimer() < end && target) {
      steer();
      nv::app::stepFrame();
      const double now = currentHP(target.get());
      if (now != hp) out.push_back(hp - now);
      hp = now;
    }
    return out;
  }
};

TEST_F(HitDamage, EachDroidShotCostsEightyAndTwentyFourPerDroidLevel) {
  struct Case {
    int droLvl;
    double damage, scale;
  };
  const Case cases[] = {{1, 104, 1.2}, {6, 224, 2.2}};
  for (const Case& c : cases) {
    SCOPED_TRACE("droid level " + std::to_string(c.droLvl));
    g().playerData.droLvl = c.droLvl;
    startRunning(1);
    auto& s = ps();
    // The ship low on the screen, the droid held high: the volleys never reach the droid's line.
    const double shipY = g().screenBottom - 60, droidY = g().screenTop + 100;
    auto steer = [&s, shipY, droidY] {
      if (s.shipObject) s.shipObject->y = shipY;
      if (s.droidObject) {
        s.droidObject->x = s.shipObject->x;
        s.droidObject->y = droidY;
      }
    };
    steer();
    nv::Ref<nv::Object> target = sturdyTarget(s.shipObject->x + 800, droidY);
    ASSERT_TRUE(target);
    touch(nv::Phase::Began, s.fireButton->x, s.fireButton->y, 9);
    frames(1);
    const auto shots = named("droidShot");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(shots[0]->xScale, c.scale, 1e-9);
    EXPECT_NEAR(shots[0]->yScale, c.scale, 1e-9);
    const std::vector<double> lost = losses(target, 3500, steer);
    ASSERT_GE(lost.size(), 2u);
    for (double l : lost) EXPECT_DOUBLE_EQ(l, c.damage);
    leaveMission();
  }
}

TEST_F(HitDamage, TheBeamCostsAHundredAndFortyPerLaserLevelOnceAndThickens) {
  struct Case {
    int lasLvl;
    double damage, yScale;
  };
  const Case cases[] = {{1, 140, 1.3}, {6, 340, 2.8}};
  for (const Case& c : cases) {
    SCOPED_TRACE("laser level " + std::to_string(c.lasLvl));
    g().playerData.lasLvl = c.lasLvl;
    startRunning(1);
    auto& s = ps();
    ASSERT_TRUE(runUntil([] { return ps().laserCharge == 100; }, 12000));
    nv::Ref<nv::Object> target = sturdyTarget(s.shipObject->x + 400, s.shipObject->y);
    ASSERT_TRUE(target);
    frames(1);
    touch(nv::Phase::Began, s.laserButton->x, s.laserButton->y, 4);
    frames(1);
    touch(nv::Phase::Ended, s.laserButton->x, s.laserButton->y, 4);
    const auto beams = named("biglaser");
    ASSERT_EQ(beams.size(), 1u);
    const nv::Ref<nv::Object> beam = s.playerBeam;
    ASSERT_TRUE(beam);
    nv::app::advance(600);
    ASSERT_TRUE(beam) << "the beam lives 700 ms";
    EXPECT_NEAR(beam->yScale, c.yScale, 1e-9);
    const std::vector<double> lost = losses(target, 300);
    EXPECT_FALSE(beam);
    EXPECT_DOUBLE_EQ(1e6 - currentHP(target.get()), c.damage) << "one touch of the beam";
    EXPECT_TRUE(lost.empty()) << "nothing after the first touch";
    leaveMission();
  }
}
