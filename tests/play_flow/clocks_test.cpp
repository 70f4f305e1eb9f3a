// How often things happen in a running mission, measured in the real scene: the gap between
// one volley, droid shot or rocket and the next while the fire button is held, and how often
// the respawn panel reads the diamonds again. Each is timed over several periods.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "flow_fixture.h"

using namespace flow_test;
using game::play::HudLabel;
using game::play::hudText;

namespace {

constexpr double kFrameMs = 1000.0 / 60;

}  // namespace

class Clocks : public FlowFixture {
 protected:
  // The platform times at which projectiles of that name first appear, over `ms` of frames.
  static std::vector<double> appearances(const std::string& name, double ms) {
    std::set<std::pair<uint32_t, uint32_t>> seen;
    std::vector<double> at;
    const double end = nv::app::getTimer() + ms;
    while (nv::app::getTimer() < end) {
      nv::app::stepFrame();
      bool fresh = false;
      for (nv::Object* o : named(name)) fresh |= seen.insert({o->slotIndex(), o->slotGen()}).second;
      if (fresh) at.push_back(nv::app::getTimer());
    }
    return at;
  }
};

// A weapon fires on the first counted frame on which its clock is past its period, so at 60
// frames a second the gap is the period or up to one frame more, never less.
TEST_F(Clocks, EachWeaponFiresOncePerItsPeriodWhileFireIsHeld) {
  struct Case {
    const char* what;
    int wpnLvl, droLvl;
    const char* projectile;
    double periodMs;
  };
  const Case cases[] = {
      {"volley", 1, 0, "playerShot", 1000.0 / 3},
      {"droid shot, droid level 1", 1, 1, "droidShot", 1250},
      {"droid shot, droid level 6", 1, 6, "droidShot", 1250},
      {"rocket", 7, 0, "playerRocket", 1500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& pd = g().playerData;
    pd.wpnLvl = c.wpnLvl;
    pd.droLvl = c.droLvl;
    pd.armLvl = 10;  // outlasts whatever reaches the ship meanwhile
    startRunning(1);
    touch(nv::Phase::Began, ps().fireButton->x, ps().fireButton->y, 9);
    const std::vector<double> at = appearances(c.projectile, 4 * c.periodMs + 100);
    ASSERT_GE(at.size(), 4u);
    for (size_t i = 1; i < at.size(); ++i) {
      const double gap = at[i] - at[i - 1];
      EXPECT_GE(gap, c.periodMs - 1e-6) << "shot " << i;
      EXPECT_LE(gap, c.periodMs + kFrameMs + 1e-6) << "shot " << i;
    }
    leaveMission();
  }
}

// Under the respawn panel the diamonds label is read again every 1000 ms: a grant made right
// after one reading shows at the next, a second later.
TEST_F(Clocks, TheRespawnPanelRereadsTheDiamondsEverySecond) {
  double& diamonds = g().playerData.achievement[game::kSlotDiamonds];
  diamonds = 1;
  startRunning(1);
  loseShipAndWaitForPanel();
  // Wait for one reading, then grant a diamond after each one and time the next.
  diamonds = 2;
  ASSERT_TRUE(runUntil([] { return hudText(HudLabel::Diamonds) == "2"; }, 1100));
  std::vector<double> gaps;
  for (int grant = 3; grant <= 6; ++grant) {
    const double from = nv::app::getTimer();
    diamonds = grant;
    const std::string want = std::to_string(grant);
    ASSERT_TRUE(runUntil([&] { return hudText(HudLabel::Diamonds) == want; }, 2500)) << grant;
    gaps.push_back(nv::app::getTimer() - from);
  }
  for (double gap : gaps) {
    EXPECT_GE(gap, 1000 - 1e-6);
    EXPECT_LE(gap, 1000 + kFrameMs + 1e-6);
  }
  EXPECT_TRUE(ps().respawnShown);
}
