// The music's cross-fades, measured on the two channels frame by frame in the real scene: when
// the boss comes in the mission track (channel 1) fades out and the boss track (channel 2) in,
// and the way back when the boss is destroyed or the fight is left; each over 1000 ms, linearly.
#include <functional>

#include "flow_fixture.h"
#include "support/timed_change.h"

using namespace flow_test;
using game::play::kBossTrackChannel;
using game::play::kMissionTrackChannel;

class MusicFades : public FlowFixture {};

TEST_F(MusicFades, TheTracksCrossOverOneSecondAtTheBossAndBack) {
  struct Case {
    const char* what;
    bool bossInFirst;
    std::function<void()> act;  // starts what fades the music, without running frames
    bool towardBoss;
  };
  const Case cases[] = {
      {"the boss comes in", false, [] { ps().currentLevel->removeObject("enemies", "last"); },
       true},
      {"the boss is destroyed", true, [] { destroyBoss(); }, false},
      {"the mission is left from the pause panel", true,
       [] {
         tap(ps().pauseButton);
         double x0, y0, x1, y1;
         ps().quitButton->contentBounds(x0, y0, x1, y1);
         nv::input::injectTap((x0 + x1) / 2, (y0 + y1) / 2);
       },
       false},
      {"the mission fails from the respawn panel", true,
       [] {
         loseShipAndWaitForPanel();
         nv::input::injectKey("back", "down");
         nv::input::injectKey("back", "up");
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g().playerData.armLvl = 0;
    startRunning(1);
    if (c.bossInFirst) {
      ASSERT_NO_FATAL_FAILURE(bringBossIn());
    }
    ASSERT_NO_FATAL_FAILURE(c.act());
    const auto volumes = sampleOver({[] { return game::audio().getVolume(kMissionTrackChannel); },
                                     [] { return game::audio().getVolume(kBossTrackChannel); }},
                                    3000);
    const double missionFrom = c.towardBoss ? 1 : 0;
    expectTimedChange(volumes[0], missionFrom, 1 - missionFrom, 1000);
    expectTimedChange(volumes[1], 1 - missionFrom, missionFrom, 1000);
    leaveMission();
  }
}
