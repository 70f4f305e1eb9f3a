// The music's cross-fades, measured on the two channels frame by frame in the real scene: when
// the boss comes in the mission track (channel 1) fades out and the boss track (channel 2) in,
// and the way back when the boss is destroyed or the fight is left; each over 1000 ms, linearly.
#include <cmath>
#include <functional>
#include <vector>

#include "flow_fixture.h"

using namespace flow_test;
using game::play::kBossTrackChannel;
using game::play::kMissionTrackChannel;

namespace {

constexpr double kFrameMs = 1000.0 / 60;

struct Sample {
  double t, mission, boss;
};

// Both channels' volumes now and after every frame for `ms`.
std::vector<Sample> sampleChannels(double ms) {
  std::vector<Sample> out;
  const double end = nv::app::getTimer() + ms;
  for (;;) {
    out.push_back({nv::app::getTimer(), game::audio().getVolume(kMissionTrackChannel),
                   game::audio().getVolume(kBossTrackChannel)});
    if (nv::app::getTimer() >= end) return out;
    nv::app::stepFrame();
  }
}

// One channel's fade in the samples from `from` to `to`: the last frame it still stood at
// `from`, the first it stood at `to`, and its level half-way between those.
void expectFade(const std::vector<Sample>& samples, double Sample::*channel, double from, double to,
                double fadeMs) {
  const Sample* lastAtStart = nullptr;
  const Sample* firstAtEnd = nullptr;
  for (const Sample& s : samples) {
    if (!firstAtEnd && std::abs(s.*channel - from) < 1e-9) lastAtStart = &s;
    if (!firstAtEnd && lastAtStart && std::abs(s.*channel - to) < 1e-9) firstAtEnd = &s;
  }
  ASSERT_NE(lastAtStart, nullptr) << "the channel never stood at " << from;
  ASSERT_NE(firstAtEnd, nullptr) << "the channel never reached " << to;
  const double took = firstAtEnd->t - lastAtStart->t;
  EXPECT_GE(took, fadeMs - 1e-6);
  EXPECT_LE(took, fadeMs + kFrameMs + 1e-6);
  for (const Sample& s : samples) {
    if (std::abs(s.t - (lastAtStart->t + fadeMs / 2)) > kFrameMs / 2) continue;
    EXPECT_NEAR(s.*channel, (from + to) / 2, 0.03) << "half-way through the fade";
  }
}

}  // namespace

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
    const std::vector<Sample> samples = sampleChannels(3000);
    if (c.towardBoss) {
      expectFade(samples, &Sample::mission, 1, 0, 1000);
      expectFade(samples, &Sample::boss, 0, 1, 1000);
    } else {
      expectFade(samples, &Sample::boss, 1, 0, 1000);
      expectFade(samples, &Sample::mission, 0, 1, 1000);
    }
    leaveMission();
  }
}
