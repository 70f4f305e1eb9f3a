// The words a mission shows, read off the real scene's texts: the head-up labels and panel
// captions as the scene makes them, the cost caption after a paid respawn, and the title that
// ends the mission when it is won or failed, at the centre of the screen.
#include <functional>
#include <string>
#include <vector>

#include "flow_fixture.h"
#include "game/texts/title_texts.h"

using namespace flow_test;
using game::play::HudLabel;
using game::play::hudText;

class MissionWords : public FlowFixture {};

TEST_F(MissionWords, LabelsAndCaptionsAsTheMissionMakesThem) {
  g().playerData.droLvl = 1;
  g().playerData.credits = 7000;
  startMission(1);
  const std::pair<HudLabel, const char*> words[] = {
      {HudLabel::Credits, "CREDITS: 7000"},
      {HudLabel::Diamonds, "5"},
      {HudLabel::ShipArmour, "SHIP ARMOR: 100%"},
      {HudLabel::DroidArmour, "DROID ARMOR: 100%"},
      {HudLabel::Laser, "LASER: 0%"},
      {HudLabel::Grab, "GRAB YOUR SHIP"},
      {HudLabel::Respawn, "RESPAWN!"},
      {HudLabel::Cost, "COST: 2"},
      {HudLabel::Paused, "GAME PAUSED"},
      {HudLabel::Resume, "RESUME"},
      {HudLabel::Menu, "MENU"},
  };
  for (const auto& [label, text] : words) EXPECT_EQ(hudText(label), text);
  // The countdown's steps, each read when it is shown.
  std::vector<std::string> steps;
  ASSERT_TRUE(runUntil([&] {
    const std::string now = hudText(HudLabel::Countdown);
    if (!now.empty() && (steps.empty() || steps.back() != now)) steps.push_back(now);
    return ps().running();
  }));
  EXPECT_EQ(steps, (std::vector<std::string>{"3", "2", "1", "GO!"}));
  // A paid respawn raises the cost caption.
  ASSERT_NO_FATAL_FAILURE(loseShipAndWaitForPanel());
  tap(ps().respawnButton);
  EXPECT_EQ(hudText(HudLabel::Cost), "COST: 4");
}

TEST_F(MissionWords, TheEndTitleIsShownAtTheCentre) {
  struct Case {
    const char* what;
    std::function<void()> end;
    game::TextRef game::TitleTexts::*title;
    const char* words;
  };
  const Case cases[] = {
      {"won",
       [] {
         bringBossIn();
         destroyBoss();
       },
       &game::TitleTexts::lvlcomplete, "LEVEL COMPLETE!"},
      {"failed",
       [] {
         loseShipAndWaitForPanel();
         tap(ps().leaveButton);
       },
       &game::TitleTexts::gameover, "MISSION FAILED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startRunning(1);
    ASSERT_NO_FATAL_FAILURE(c.end());
    game::TextRef& title = game::titleTexts().*c.title;
    ASSERT_TRUE(runUntil([&] { return bool(title); }, 4000));
    EXPECT_EQ(title->text(), c.words);
    EXPECT_DOUBLE_EQ(title->x, g().centerX);
    EXPECT_DOUBLE_EQ(title->y, g().centerY);
    nv::app::advance(1000);
    ASSERT_TRUE(title);
    EXPECT_NEAR(title->alpha, 1, 1e-9);
    leaveMission();
  }
}
