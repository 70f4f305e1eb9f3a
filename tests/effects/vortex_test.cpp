// The animated background: fade-in, first particles, the swing, the clean-ups and their timing,
// and suspend/resume as start-up drives it.
#include "game/effects/vortex.h"

#include "engine/display/display.h"
#include "fixture.h"
#include "game/core/globals.h"

namespace {

class Vortex : public etest::Effects {
 protected:
  void SetUp() override {
    // The base set-up clears leftover emitters first, so the counts taken next are a baseline
    // without a background in it.
    Effects::SetUp();
    objects_ = nv::display::liveObjects();
    listeners_ = nv::app::liveFrameListeners();
  }
  // Emitters and particles have to be at zero, as the set-up cleared them. Display objects and
  // frame listeners are compared with the baseline instead, since others may exist that do not
  // belong to the background.
  void expectNothingLeft() {
    EXPECT_FALSE(game::vortex::Group());
    EXPECT_EQ(nv::particles::liveEmitters(), 0u);
    EXPECT_EQ(nv::particles::liveParticles(), 0u);
    EXPECT_EQ(nv::display::liveObjects(), objects_);
    EXPECT_EQ(nv::app::liveFrameListeners(), listeners_);
  }
  // Looked up by name at each call, so after a clean-up it is empty and after a new create() it
  // gives the new emitter.
  static nv::Ref<nv::particles::Emitter> emitter() { return nv::particles::findEmitter("vortex"); }
  size_t objects_ = 0, listeners_ = 0;
};

TEST_F(Vortex, FadesInOverHalfASecondAndTheFirstStarAndCloudComeAfterOneSecond) {
  game::vortex::create();
  auto group = game::vortex::Group();
  ASSERT_TRUE(group);
  EXPECT_EQ(group->alpha, 0);
  EXPECT_EQ(group->x, game::g().centerX);
  EXPECT_EQ(group->y, game::g().centerY);
  run(250);
  EXPECT_NEAR(group->alpha, 0.5, 0.01);
  run(250);
  EXPECT_NEAR(group->alpha, 1, 1e-9);
  // The clock is 500 ms past create(). This step stops at 990 ms and the next at 1010 ms, on
  // either side of the first births at 1000 ms.
  run(490);
  EXPECT_EQ(emitter()->liveParticles(), 0u);
  run(20);
  EXPECT_EQ(emitter()->liveParticles("Stars1"), 1u);
  EXPECT_EQ(emitter()->liveParticles("Cloud"), 1u);
}

TEST_F(Vortex, PictureIsBehindTheEmitterAndFillsOneAndAQuarterScreenWidths) {
  // Something has to be on the stage already, or being at the back would prove nothing.
  auto before = nv::display::newRect(nullptr, 0, 0, 10, 10);
  game::vortex::create();
  auto group = game::vortex::Group();
  EXPECT_EQ(nv::display::stage()->children().front(), group.get()) << "behind what existed";
  ASSERT_EQ(group->numChildren(), 2u);
  nv::Object* picture = group->children()[0];
  EXPECT_NEAR(picture->width * picture->xScale, 1.25 * game::g().screenWidth, 1e-9);
  EXPECT_EQ(picture->xScale, picture->yScale);
  EXPECT_EQ(group->children()[1], emitter().get());
  nv::remove(before);
}

TEST_F(Vortex, SteadyStateHoldsAboutFourStarsAndSixOrSevenClouds) {
  game::vortex::create();
  // Long past the 6250 ms a cloud lives, so births and deaths balance. At one birth of each type a
  // second, a star's life of 4000 ms gives about four and a cloud's gives six or seven.
  run(20000);
  EXPECT_GE(emitter()->liveParticles("Stars1"), 3u);
  EXPECT_LE(emitter()->liveParticles("Stars1"), 4u);
  EXPECT_GE(emitter()->liveParticles("Cloud"), 6u);
  EXPECT_LE(emitter()->liveParticles("Cloud"), 7u);
}

TEST_F(Vortex, StarsAreBornBlueAndWhitenAsTheyAge) {
  game::vortex::create();
  run(1010);
  auto stars = emitter()->particles("Stars1");
  ASSERT_EQ(stars.size(), 1u);
  EXPECT_GT(stars[0].color.b, 25) << "shown at full blue";
  EXPECT_GE(stars[0].color.r, 0.19);
  EXPECT_LT(stars[0].color.r, 0.97 + 0.01);
  // Red grows by 0.19 a second, so taking off the growth so far gives the random value the star
  // was born with.
  double bornRed = stars[0].color.r - 0.19 * stars[0].age / 1000;
  // Brings the star to an age of 2985 ms, still short of its 4000 ms. Younger stars have been born
  // meanwhile, so index 0 has to remain the oldest one.
  run(2985 - stars[0].age);
  stars = emitter()->particles("Stars1");
  ASSERT_FALSE(stars.empty());
  EXPECT_NEAR(stars[0].color.r, bornRed + 0.19 * stars[0].age / 1000, 1e-9);
  // Positions count from the emitter's own origin: at 100 units a second the star is 298.5 units
  // away at 2985 ms.
  EXPECT_NEAR(std::hypot(stars[0].x, stars[0].y), 100 * stars[0].age / 1000, 1e-6);
}

TEST_F(Vortex, SwingFollowsTheApplicationClock) {
  // The second round starts more than 10 s later on the clock. A swing timed from create() would
  // be back near zero there and fail.
  for (int made = 0; made < 2; ++made) {
    game::vortex::create();
    run(1);
    double t = nv::app::getTimer();
    EXPECT_NEAR(game::vortex::Group()->rotation, std::sin(t / 4500) * 180, 1e-9);
    game::vortex::instantCleanUp();
    run(10000);
  }
}

TEST_F(Vortex, CleanUpFadesOutForAQuarterSecondThenRemovesEverything) {
  game::vortex::create();
  run(1500);
  auto group = game::vortex::Group();
  game::vortex::cleanUp();
  run(240);
  ASSERT_TRUE(group);
  // The fade-out takes 250 ms, so at 240 ms 1 - 240 / 250 = 0.04 is left. The next 20 ms pass its
  // end.
  EXPECT_NEAR(group->alpha, 0.04, 0.01);
  EXPECT_GT(nv::particles::liveEmitters(), 0u) << "emission and swing go on through the fade";
  run(20);
  expectNothingLeft();
}

TEST_F(Vortex, CleanUpDuringTheFadeInStillEndsAfterAQuarterSecond) {
  game::vortex::create();
  // The fade-in still has 400 ms to go when the clean-up starts. It must neither hold up the
  // fade-out nor bring the group back.
  run(100);
  game::vortex::cleanUp();
  run(260);
  expectNothingLeft();
}

TEST_F(Vortex, InstantCleanUpRemovesEverythingAtOnce) {
  game::vortex::create();
  run(3000);
  game::vortex::instantCleanUp();
  expectNothingLeft();
}

TEST_F(Vortex, CleanUpWithoutABackgroundStillClearsEveryEmitter) {
  auto other = nv::particles::newEmitter({.name = "mission leftover"});
  game::vortex::cleanUp();
  // With no group to fade there is nothing to wait for: the emitter is gone before a frame has
  // run, whoever made it.
  EXPECT_FALSE(other);
  expectNothingLeft();
}

TEST_F(Vortex, SecondCreateKeepsTheOneBackground) {
  game::vortex::create();
  auto first = game::vortex::Group();
  game::vortex::create();
  EXPECT_EQ(game::vortex::Group(), first);
  EXPECT_EQ(nv::particles::liveEmitters(), 1u);
}

TEST_F(Vortex, CreateDuringTheFadeOutReplacesTheFadingBackground) {
  game::vortex::create();
  run(600);
  game::vortex::cleanUp();
  run(100);
  game::vortex::create();
  auto second = game::vortex::Group();
  // The old fade would end 250 ms after cleanUp(), which falls within this step. The step is also
  // exactly the new background's fade-in, so alpha has reached 1.
  run(500);
  EXPECT_EQ(game::vortex::Group(), second) << "the old fade's end does not remove the new one";
  EXPECT_TRUE(emitter());
  EXPECT_EQ(second->alpha, 1);
}

TEST_F(Vortex, SuspendRemovesAndResumeMakesANewOneThatStarts) {
  game::vortex::create();
  run(2000);
  // Start-up's handler, registered after the facility's.
  auto id = nv::app::addSystemListener([](nv::app::SystemEvent ev) {
    if (ev == nv::app::SystemEvent::Suspend)
      game::vortex::instantCleanUp();
    else
      game::vortex::create();
  });
  nv::app::suspend();
  EXPECT_FALSE(game::vortex::Group());
  EXPECT_FALSE(nv::particles::isFrozen()) << "the clean-up leaves the facility awake";
  nv::app::resume();
  // Taken off before the first ASSERT that could leave the test early, or the handler would go on
  // making backgrounds in later tests.
  nv::app::removeSystemListener(id);
  ASSERT_TRUE(emitter());
  EXPECT_TRUE(emitter()->isEmitting());
  EXPECT_EQ(game::vortex::Group()->alpha, 0);
  run(1010);
  EXPECT_EQ(emitter()->liveParticles("Stars1"), 1u);
}

}  // namespace
