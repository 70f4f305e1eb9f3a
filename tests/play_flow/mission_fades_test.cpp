// The mission's fades, measured frame by frame in the real scene: the head-up labels, the diamond
// icon and the level coming in when the mission starts, the grab hint going once the ship is
// grabbed, the red pulse of low armour, the labels going when the mission is left, the end
// title coming in; and the ship's fly-out after the win.
#include <cmath>
#include <functional>
#include <string>

#include "flow_fixture.h"
#include "game/texts/title_texts.h"
#include "support/timed_change.h"

using namespace flow_test;
using game::play::HudLabel;
using game::play::hudLabel;

class MissionFades : public FlowFixture {};

TEST_F(MissionFades, EachFadesToItsAlphaInItsTime) {
  struct Case {
    const char* what;
    std::function<void()> start;  // leads to the fade, running no frames after it begins
    std::function<nv::Ref<nv::Object>()> watched;
    double from, to, ms;
  };
  const auto grabTheShip = [] {
    ASSERT_TRUE(runToGo());
    nv::Object* ship = ps().shipObject.get();
    touch(nv::Phase::Began, ship->x - ship->width / 2, ship->y);
  };
  const auto quit = [] {
    ASSERT_TRUE(runToGo());
    tap(ps().pauseButton);
    double x0, y0, x1, y1;
    ps().quitButton->contentBounds(x0, y0, x1, y1);
    nv::input::injectTap((x0 + x1) / 2, (y0 + y1) / 2);
  };
  const auto lowArmour = [] {
    ASSERT_TRUE(runToGo());
    nv::Object* ship = ps().shipObject.get();
    game::play::setCurrentHP(ship, 0.2 * game::play::fullHP(ship));
  };
  const Case cases[] = {
      {"the credits label comes in", [] {}, [] { return hudLabel(HudLabel::Credits); }, 0, 1, 2000},
      {"the laser label comes in", [] {}, [] { return hudLabel(HudLabel::Laser); }, 0, 1, 2000},
      {"the grab hint comes in", [] {}, [] { return hudLabel(HudLabel::Grab); }, 0, 1, 2000},
      {"the diamond icon comes in", [] {}, [] { return nv::Ref<nv::Object>(ps().hudDiamond); }, 0,
       0.6, 2000},
      {"the level comes in", [] {}, [] { return ps().lastEnemy; }, 0, 1, 2000},
      {"the grab hint goes", grabTheShip, [] { return hudLabel(HudLabel::Grab); }, 1, 0, 400},
      {"the credits label goes on a quit", quit, [] { return hudLabel(HudLabel::Credits); }, 1, 0,
       200},
      {"the ship armour label goes on a quit", quit, [] { return hudLabel(HudLabel::ShipArmour); },
       1, 0, 200},
      {"the low-armour pulse rises", lowArmour,
       [] { return nv::Ref<nv::Object>(ps().criticalGroup); }, 0, 0.25, 1100},
      {"and falls again", lowArmour, [] { return nv::Ref<nv::Object>(ps().criticalGroup); }, 0.25,
       0, 1100},
      {"the end title comes in",
       [] {
         ASSERT_TRUE(runToGo());
         bringBossIn();
         destroyBoss();
         ASSERT_TRUE(runUntil([] { return bool(game::titleTexts().lvlcomplete); }, 3000));
       },
       [] { return nv::Ref<nv::Object>(game::titleTexts().lvlcomplete); }, 0, 1, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startMission(1);
    ASSERT_NO_FATAL_FAILURE(c.start());
    nv::Ref<nv::Object> obj = c.watched();
    ASSERT_TRUE(obj);
    const auto alphas = sampleOver([obj] { return obj ? obj->alpha : -1; }, 2 * c.ms + 500);
    expectTimedChange(alphas, c.from, c.to, c.ms);
    leaveMission();
  }
}

// The fly-out lasts as many ms as the ship is short of the right edge, moving evenly to twice its
// width beyond it, at the screen's middle height; it ends with the end title.
TEST_F(MissionFades, TheShipFliesOffInAsManyMsAsItIsShortOfTheRightEdge) {
  for (double startX : {200.0, 900.0}) {
    SCOPED_TRACE("from x = " + std::to_string(startX));
    startRunning(1);
    ASSERT_NO_FATAL_FAILURE(bringBossIn());
    nv::Ref<nv::Object> ship = ps().shipObject;
    ASSERT_TRUE(ship);
    ship->x = startX;
    const double y0 = ship->y, endX = g().screenRight + 2 * ship->width;
    const double flyMs = g().screenRight - startX;
    const double t0 = nv::app::getTimer();
    destroyBoss();
    double midX = 0, midY = 0;
    ASSERT_TRUE(runUntil(
        [&] {
          if (ship && nv::app::getTimer() - t0 <= flyMs / 2) {
            midX = ship->x;
            midY = ship->y;
          }
          return !ship;
        },
        flyMs + 500));
    const double took = nv::app::getTimer() - t0;
    EXPECT_GE(took, flyMs - 1e-6);
    EXPECT_LE(took, flyMs + 1000.0 / 60 + 1e-6);
    // Half-way in time, half-way there (give or take the frame before the half).
    const double frameShare = (1000.0 / 60) / flyMs;
    EXPECT_NEAR(midX, (startX + endX) / 2, (endX - startX) * frameShare + 1e-6);
    EXPECT_NEAR(midY, (y0 + g().centerY) / 2, std::abs(g().centerY - y0) * frameShare + 1e-6);
    EXPECT_TRUE(game::titleTexts().lvlcomplete);
    leaveMission();
  }
}
