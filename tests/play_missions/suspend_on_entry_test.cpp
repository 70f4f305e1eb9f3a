// The application suspended and resumed while a mission is being entered (after GO has cleared
// the background, before the mission's scene shows): no background comes back for the mission,
// and the one mission select gets afterwards is whole, stars and clouds streaming.
#include "engine/particles/particles.h"
#include "game/effects/vortex.h"
#include "mission_run.h"

namespace {

using game::g;
using game::play::ps;

class SuspendOnEntry : public mission_run::MissionRun {};

TEST_F(SuspendOnEntry, MakesNoBackgroundForTheMissionAndAWholeOneAfterIt) {
  prepareRecord(1);
  ASSERT_NO_FATAL_FAILURE(showMissionSelect());
  ASSERT_NO_FATAL_FAILURE(tapButton("go"));
  // GO acts after its press animation; the background fades out 200 ms later, over 250 ms.
  ASSERT_TRUE(runUntil([] { return !game::vortex::Group(); }, 1000));
  ASSERT_EQ(nv::scene::current(), "playmenu");
  nv::app::suspend();
  nv::app::advance(50);
  nv::app::resume();
  ASSERT_TRUE(waitForScene("play"));
  ASSERT_TRUE(runToGo());
  EXPECT_FALSE(game::vortex::Group()) << "a background lives on behind the mission";

  double x0, y0, x1, y1;
  ps().pauseButton->contentBounds(x0, y0, x1, y1);
  nv::input::injectTap((x0 + x1) / 2, (y0 + y1) / 2);
  nv::app::advance(700);
  ps().quitButton->contentBounds(x0, y0, x1, y1);
  nv::input::injectTap((x0 + x1) / 2, (y0 + y1) / 2);
  ASSERT_TRUE(waitForScene("playmenu"));
  nv::app::advance(mission_run::kMissionSelectSettleMs);
  ASSERT_TRUE(game::vortex::Group());
  auto emitter = nv::particles::findEmitter("vortex");
  ASSERT_TRUE(emitter) << "the background has lost its stars and clouds";
  EXPECT_GT(emitter->liveParticles(), 0u);
}

}  // namespace
