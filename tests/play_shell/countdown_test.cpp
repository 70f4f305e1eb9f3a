// The countdown and the frame clock of a mission: when "3", "2", "1", "GO!" show, what is held
// back before "GO!", and that time under a panel does not count.
#include <cmath>
#include <map>

#include "game/play/hud_links.h"
#include "game/play/shell.h"
#include "play_support/play_fixture.h"

using game::play::HudLabel;
using game::play::hudText;
using game::play::ps;

class Countdown : public play_test::PlayFixture {};

TEST_F(Countdown, EachStepShowsAtItsCountedTimeFrom300MsAfterEnter) {
  startMission(1);
  std::map<std::string, double> shownAt;
  std::string last;
  ASSERT_TRUE(runUntil([&] {
    const std::string now = hudText(HudLabel::Countdown);
    if (now != last && !now.empty()) shownAt[now] = nv::app::getTimer() - enteredAt();
    last = now;
    return now == "GO!";
  }));
  // Counting starts 300 ms after the enter event; each mark falls on a frame and shows on it.
  const std::pair<const char*, double> steps[] = {
      {"3", 500}, {"2", 1000}, {"1", 1500}, {"GO!", 2000}};
  for (const auto& [text, countedMs] : steps) {
    ASSERT_TRUE(shownAt.count(text)) << text;
    EXPECT_NEAR(shownAt[text], 300 + countedMs, 1e-6) << text;
  }
}

// The mission's counted time is summed frame by frame; a mark that falls on a frame is reached
// on that frame: 54 frames are 900 ms, neither above nor below it.
TEST(CountedTime, ThresholdsOnAFrameAreReachedOnThatFrame) {
  struct Case {
    int frames;
    double threshold;
    bool strict;  // "above" rules; otherwise "at or above"
    bool reached;
  };
  const Case cases[] = {
      {54, 900, true, false},  {55, 900, true, true},       {54, 900, false, true},
      {53, 900, false, false}, {3, 50, false, true},        {3, 50, true, false},
      {30, 500, false, true},  {29, 500, false, false},     {132, 2200, true, false},
      {133, 2200, true, true}, {6000, 100000, false, true}, {6000, 100000, true, false},
  };
  const double frame = 1000.0 / 60;
  for (const Case& c : cases) {
    game::play::CountedMs clock = 0;
    for (int i = 0; i < c.frames; ++i) clock += frame;
    const bool reached = c.strict ? clock > c.threshold : clock >= c.threshold;
    EXPECT_EQ(reached, c.reached) << c.frames << " frames against " << c.threshold
                                  << (c.strict ? " (above)" : " (at or above)");
  }
  // Values set by the rules read back as they were set.
  game::play::CountedMs parked = game::play::kParked;
  EXPECT_EQ(double(parked), game::play::kParked);
  game::play::CountedMs fireTimer = 350;
  fireTimer += 0.5;
  EXPECT_DOUBLE_EQ(fireTimer, 350.5);
}

TEST_F(Countdown, StepsComeExactlyAtTheirMarks) {
  startMission(1);
  // Drive the countdown step alone with chosen frame times: at the mark, not a hair before.
  struct Case {
    double before, step;
    const char* expect;
  };
  const Case cases[] = {{499.5, 0.25, ""},   {499.5, 0.5, "3"},  {999.5, 0.25, ""},
                        {999.5, 0.5, "2"},   {1499.5, 0.5, "1"}, {1999.5, 0.25, ""},
                        {1999.5, 0.5, "GO!"}};
  for (const Case& c : cases) {
    auto& s = ps();
    game::play::setHudText(HudLabel::Countdown, "");
    s.count3Clock = c.before >= 500 ? game::play::kParked : c.before;
    s.count2Clock = c.before >= 1000 ? game::play::kParked : c.before;
    s.count1Clock = c.before >= 1500 ? game::play::kParked : c.before;
    s.goClock = c.before;
    s.frameDelta = c.step;
    game::play::advanceCountdown();
    EXPECT_EQ(hudText(HudLabel::Countdown), c.expect) << c.before << " + " << c.step;
  }
}

TEST_F(Countdown, NothingScrollsSteersOrFiresBeforeGo) {
  game::g().playerData.wpnLvl = 8;
  game::g().playerData.droLvl = 2;
  startMission(1);
  auto& s = ps();
  ASSERT_TRUE(s.shipObject);
  const double shipX = s.shipObject->x, shipY = s.shipObject->y;
  nv::Object* enemy = s.currentLevel->layer(5)->objects.front().get();
  const double enemyX = enemy->x;
  // Hold fire and put a finger on the field from the first frame on.
  touch(nv::Phase::Began, s.fireButton->x, s.fireButton->y, 1);
  touch(nv::Phase::Began, 500, 300, 2);
  bool firedEarly = false;
  ASSERT_TRUE(runUntil([&] {
    if (s.running()) return true;
    firedEarly |= !named("playerShot").empty() || !named("playerEnergy").empty() ||
                  !named("droidShot").empty() || !named("playerRocket").empty();
    EXPECT_EQ(s.shipObject->x, shipX);
    EXPECT_EQ(s.shipObject->y, shipY);
    EXPECT_EQ(enemy->x, enemyX);
    EXPECT_EQ(s.laserCharge, 0);
    return false;
  }));
  EXPECT_FALSE(firedEarly);
  EXPECT_TRUE(s.fireHeld);
  // All clocks are past their periods at "GO!": the weapons leave on the first running frames.
  frames(2);
  EXPECT_FALSE(named("playerShot").empty());
  EXPECT_FALSE(named("droidShot").empty());
  EXPECT_NE(s.shipObject->x, shipX);
  EXPECT_LT(enemy->x, enemyX);
  EXPECT_GT(s.laserCharge, 0);
}

TEST_F(Countdown, FramesUnderAPanelDoNotCount) {
  startMission(1);
  frames(30);  // part of the countdown
  auto& s = ps();
  const double play = s.playTime, volley = s.volleyClock, go = s.goClock, spawn = s.spawnTime;
  s.gamePaused = true;
  game::play::freeze();
  frames(120);
  EXPECT_EQ(s.playTime, play);
  EXPECT_EQ(s.volleyClock, volley);
  EXPECT_EQ(s.goClock, go);
  EXPECT_EQ(s.spawnTime, spawn);
  // Closing the panel restarts the clock: the first frame counts only its own step.
  s.gamePaused = false;
  game::play::wakeUp();
  frames(1);
  EXPECT_NEAR(s.frameDelta, 1000.0 / 60, 1e-6);
  EXPECT_NEAR(s.playTime, play + 1000.0 / 60, 1e-6);
  EXPECT_NEAR(s.goClock, go + 1000.0 / 60, 1e-6);
}
