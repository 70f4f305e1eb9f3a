// The main menu's switches, rate icon and what they save.
#include "menu_fixture.h"

namespace {

using game::g;

TEST_F(FrontEnd, MusicSwitchStopsChannelOneOnlyAndSavesEachChange) {
  game::playTrack(game::Snd::Music, 1);
  game::playTrack(game::Snd::Music2, 2);
  show("menu");
  auto& audio = game::audio();

  tap("nutka");
  EXPECT_FALSE(g().playerData.musicOn);
  EXPECT_FALSE(audio.isPlaying(1));
  EXPECT_TRUE(audio.isPlaying(2)) << "the boss track is left alone";
  EXPECT_FALSE(onDisk().getBool("musicOn", true));
  run(400);
  EXPECT_NEAR(find("nutka")->alpha, 0.3, 1e-9);

  tap("nutka");
  EXPECT_TRUE(g().playerData.musicOn);
  EXPECT_TRUE(audio.isPlaying(1));
  EXPECT_LT(audio.positionMs(1), 100) << "the mission track starts from its beginning";
  EXPECT_TRUE(audio.isPlaying(2));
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
  nv::scene::gotoScene("menu");
  nv::app::stepFrame();
  EXPECT_NEAR(find("nutka")->alpha, 0.3, 1e-9);
  EXPECT_NEAR(find("speaker")->alpha, 0.3, 1e-9);
}

TEST_F(FrontEnd, SwitchesAndRateIconStillActWhileLeaving) {
  g().playerData.missionCompleted[4] = true;
  show("menu");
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
  EXPECT_EQ(onDisk().numbers("achievement").at(game::kSlotRated - 1), 1);
}

}  // namespace
