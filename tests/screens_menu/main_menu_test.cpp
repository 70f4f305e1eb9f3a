// The main menu's switches, rate icon and what they save.
#include "menu_fixture.h"

namespace {

using game::g;

// Both tracks are started before the menu is shown, so the test sees what the switch does to music
// already playing. Each tap is checked in the globals, on the audio channels and in the saved
// record.
TEST_F(FrontEnd, MusicSwitchStopsChannelOneOnlyAndSavesEachChange) {
  game::playTrack(game::Snd::Music, 1);
  game::playTrack(game::Snd::Music2, 2);
  show("menu");
  auto& audio = game::audio();

  tap("nutka");
  EXPECT_FALSE(g().playerData.musicOn);
  EXPECT_FALSE(audio.isPlaying(1));
  EXPECT_TRUE(audio.isPlaying(2)) << "the boss track is left alone";
  // The fallback is the opposite of the expected value, so a record without the key would fail
  // here instead of passing by accident.
  EXPECT_FALSE(onDisk().getBool("musicOn", true));
  run(400);
  EXPECT_NEAR(find("nutka")->alpha, 0.3, 1e-9);

  tap("nutka");
  EXPECT_TRUE(g().playerData.musicOn);
  EXPECT_TRUE(audio.isPlaying(1));
  // The settling time in show() is 1600 ms, so a track that merely carried on from where it
  // stopped would be well past this limit.
  EXPECT_LT(audio.positionMs(1), 100) << "the mission track starts from its beginning";
  EXPECT_TRUE(audio.isPlaying(2));
  // The fixture's SetUp puts channel 2 at volume 0 and the other channels at 1, so 0 here means
  // that the switch did not raise it.
  EXPECT_EQ(audio.getVolume(2), 0) << "no volume is changed: the boss track stays silent";
  EXPECT_TRUE(onDisk().getBool("musicOn", false));
  run(400);
  EXPECT_NEAR(find("nutka")->alpha, 1, 1e-9);
}

TEST_F(FrontEnd, SoundSwitchSavesAndTouchesNoChannel) {
  game::playTrack(game::Snd::Music, 1);
  show("menu");
  tap("speaker");
  EXPECT_FALSE(g().playerData.soundsOn);
  EXPECT_FALSE(onDisk().getBool("soundsOn", true));
  EXPECT_TRUE(game::audio().isPlaying(1));
  tap("speaker");
  EXPECT_TRUE(g().playerData.soundsOn);
  EXPECT_TRUE(onDisk().getBool("soundsOn", false));
}

TEST_F(FrontEnd, SwitchedOffAudioShowsDimmedAtOnceOnEntry) {
  g().playerData.musicOn = false;
  g().playerData.soundsOn = false;
  // Goes to the scene directly because show() would run 1600 ms, long enough to hide a gradual
  // fade. After one frame the icons must already be at 0.3.
  nv::scene::gotoScene("menu");
  nv::app::stepFrame();
  EXPECT_NEAR(find("nutka")->alpha, 0.3, 1e-9);
  EXPECT_NEAR(find("speaker")->alpha, 0.3, 1e-9);
}

TEST_F(FrontEnd, SwitchesAndRateIconStillActWhileLeaving) {
  g().playerData.missionCompleted[4] = true;
  show("menu");
  // The play button acts on release, hence press(). The 100 ms that follow leave the menu still on
  // its way out when the other two controls are tapped.
  press("play");
  run(100);
  tap("nutka");
  tap("rate");
  EXPECT_FALSE(g().playerData.musicOn);
  EXPECT_EQ(g().playerData.achievement[game::kSlotRated], 1);
}

TEST_F(FrontEnd, RateIconIsHiddenAndDeadUntilMissionFourIsComplete) {
  show("menu");
  EXPECT_EQ(find("rate")->alpha, 0);
  tap("rate");
  EXPECT_TRUE(alertTitles().empty());
  EXPECT_EQ(g().playerData.achievement[game::kSlotRated], 0);
}

TEST_F(FrontEnd, RateIconOpensThePopupOnEveryTapOnceMissionFourIsComplete) {
  g().playerData.missionCompleted[4] = true;
  g().playerData.achievement[game::kSlotRated] = 1;  // rated before: still offered
  show("menu");
  EXPECT_NEAR(find("rate")->alpha, 1, 1e-9);
  tap("rate");
  EXPECT_EQ(alertTitles(), std::vector<std::string>{"Rate this game"});
  // In memory the slot constant indexes the array directly, while the saved list counts from 0, so
  // slot n is read at n - 1.
  EXPECT_EQ(onDisk().numbers("achievement").at(game::kSlotRated - 1), 1);
}

// PLAY acts on the release of a touch that went down on it, and only then.
TEST_F(FrontEnd, PlayActsOnlyOnTheReleaseOfATouchThatBeganOnIt) {
  struct Step {
    nv::Phase phase;
    bool onPlay;
    long finger;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    bool leaves;
  };
  // In the last case finger 1 goes down on the button, but the lift over it comes from finger 2,
  // and finger 1 ends in Cancelled, which is no release. Neither may start the mission select.
  const Case cases[] = {
      {"down and up on it", {{nv::Phase::Began, true, 1}, {nv::Phase::Ended, true, 1}}, true},
      {"dragged onto it",
       {{nv::Phase::Began, false, 1}, {nv::Phase::Moved, true, 1}, {nv::Phase::Ended, true, 1}},
       false},
      {"dragged off it",
       {{nv::Phase::Began, true, 1}, {nv::Phase::Moved, false, 1}, {nv::Phase::Ended, false, 1}},
       false},
      {"another finger lifted over it",
       {{nv::Phase::Began, true, 1},
        {nv::Phase::Began, false, 2},
        {nv::Phase::Moved, true, 2},
        {nv::Phase::Ended, true, 2},
        {nv::Phase::Cancelled, true, 1}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Needed for each case: the first one leaves the menu, and show() also empties the list of
    // entered scenes that is compared below.
    show("menu");
    double px = 0, py = 0;
    centreOf("play", px, py);
    for (const Step& step : c.steps) {
      nv::input::injectTouch(step.phase, step.onPlay ? px : 60, step.onPlay ? py : 60, step.finger);
      nv::app::stepFrame();
    }
    // The cases that must stay wait just as long as the one that leaves, so a late move to another
    // scene would be caught too.
    run(2500);
    EXPECT_EQ(entered,
              c.leaves ? std::vector<std::string>{"playmenu"} : std::vector<std::string>{});
  }
}

}  // namespace
