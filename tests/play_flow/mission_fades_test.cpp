// The mission's fades, measured frame by frame in the real scene: the head-up labels, the diamond
// icon and the level coming in when the mission starts, the grab hint going once the ship is
// grabbed, the labels going when the mission is left, and the end title coming in.
#include <functional>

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
    const auto alphas = sampleOver([obj] { return obj ? obj->alpha : -1; }, c.ms + 500);
    expectTimedChange(alphas, c.from, c.to, c.ms);
    leaveMission();
  }
}
