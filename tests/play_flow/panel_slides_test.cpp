// The mission's two panels as they move, measured frame by frame in the real scene: where the
// pause and respawn panels slide to when they open, close or are left, and how long that takes.
#include <functional>

#include "flow_fixture.h"
#include "support/timed_change.h"

using namespace flow_test;

class PanelSlides : public FlowFixture {
 protected:
  // A tap as a finger gives it, delivered by the next frame (no time is run here).
  static void tapNow(const nv::Ref<nv::Object>& obj) {
    ASSERT_TRUE(obj);
    double x0, y0, x1, y1;
    obj->contentBounds(x0, y0, x1, y1);
    nv::input::injectTap((x0 + x1) / 2, (y0 + y1) / 2);
  }
};

TEST_F(PanelSlides, EachPanelSlidesToItsPlaceInItsTime) {
  struct Case {
    const char* what;
    std::function<void()> before;  // brings the mission to the moment
    std::function<void()> act;     // starts the slide (or what leads to it)
    bool pausePanel;
    std::function<double()> from, to;
    double ms;
  };
  const auto pauseUp = [] { return g().screenTop - 250; };
  const auto pauseShown = [] { return 240.0; };
  const auto respawnDown = [] { return g().screenBottom + 450; };
  const auto respawnShown = [] { return 800.0; };
  const Case cases[] = {
      {"pause panel opens", [] {}, [] { tapNow(ps().pauseButton); }, true, pauseUp, pauseShown,
       500},
      {"pause panel closes",
       [] {
         tap(ps().pauseButton);
         nv::app::advance(600);
       },
       [] { tapNow(ps().pauseButton); }, true, pauseShown, pauseUp, 500},
      {"pause panel leaves with the quit",
       [] {
         tap(ps().pauseButton);
         nv::app::advance(600);
       },
       [] { tapNow(ps().quitButton); }, true, pauseShown, [] { return g().screenTop - 300; }, 600},
      {"respawn panel opens", [] {}, [] { destroyShip(); }, false, respawnDown, respawnShown, 400},
      {"respawn panel closes for a paid respawn", [] { loseShipAndWaitForPanel(); },
       [] { tapNow(ps().respawnButton); }, false, respawnShown, respawnDown, 400},
      {"respawn panel leaves", [] { loseShipAndWaitForPanel(); }, [] { tapNow(ps().leaveButton); },
       false, respawnShown, respawnDown, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startRunning(1);
    ASSERT_NO_FATAL_FAILURE(c.before());
    ASSERT_NO_FATAL_FAILURE(c.act());
    nv::Ref<nv::Group> panel = c.pausePanel ? ps().pausePanel : ps().respawnPanel;
    ASSERT_TRUE(panel);
    const auto samples = sampleOver([panel] { return panel ? panel->y : -1e9; }, 3500);
    expectTimedChange(samples, c.from(), c.to(), c.ms);
    leaveMission();
  }
}
