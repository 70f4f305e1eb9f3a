/*
 * Launches the game in a headless app and checks what the launch leaves behind. Most cases write a
 * save record into a temporary directory, launch, advance the game clock, and then compare the
 * state in memory, the record on disk, the open alerts, the sound channels or the background. The
 * app, game::g() and the audio are shared by the whole suite and carry over from test to test, so
 * several cases end by putting back what they changed. Launches within one test share one
 * directory, so a later launch meets the files an earlier one wrote.
 */
#include "game/wiring/startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/anim.h"
#include "engine/app/app.h"
#include "engine/native/native.h"
#include "engine/particles/particles.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "game/core/globals.h"
#include "game/core/player_record.h"
#include "game/core/sounds.h"
#include "game/effects/background.h"
#include "game/effects/vortex.h"
#include "support/headless_app.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

class StartUp : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite; the tests then all use the same app.
  static void SetUpTestSuite() { openHeadlessApp(headlessConfig()); }
  // The alert checks look at the whole list of open alerts, so one left by an earlier test would
  // be taken for this test's own. The loop ends only because a press takes an alert off that list.
  void SetUp() override {
    while (!nv::native::openAlerts().empty()) nv::native::pressAlertButton(1);
  }
  // Takes raw text rather than a record, so a test can leave fields out or cut the JSON short.
  void writeRecord(const std::string& text) { dir_.write(game::kPlayerDataFile, text); }
  // The launch reads whatever the directory holds at that moment, so writeRecord has to come
  // first. The 300 ms also carry the clock past the background's creation, 250 ms after launch.
  void start() {
    nv::app::RunOptions o;
    o.recordDir = dir_.path();
    game::startUp(o);
    nv::app::advance(300);
  }
  // Goes back to the stored record instead of game::g(), so a value changed only in memory does
  // not show here. The name carries no directory, so call it after a launch has been given
  // recordDir.
  nv::Record onDisk() { return nv::Store::openRecord(game::kPlayerDataFile); }
  TempDir dir_;
};

TEST_F(StartUp, FirstRunWritesDefaultsAndCosts) {
  start();
  auto& g = game::g();
  EXPECT_EQ(g.playerData.credits, 7000);
  EXPECT_EQ(g.playerData.achievement[50], 5);
  EXPECT_EQ(g.wpnUpgrCost, 8500);
  EXPECT_EQ(g.armUpgrCost, 4000);
  EXPECT_EQ(g.droUpgrCost, 5000);
  EXPECT_EQ(g.lasUpgrCost, 10500);
  EXPECT_EQ(g.max_mission, 1);
  EXPECT_EQ(g.mission_selected, 1);
  nv::Record r = onDisk();
  EXPECT_EQ(r.getNumber("credits"), 7000);
  // The lists are saved at full length, even though a first run leaves most slots at their
  // defaults.
  EXPECT_EQ(r.numbers("achievement").size(), 60u);
  // The list from the record counts from 0 and the slots in memory from 1, so slot 50 is element
  // 49.
  EXPECT_EQ(r.numbers("achievement")[49], 5);
  EXPECT_EQ(r.bools("missionCompleted").size(), 200u);
  EXPECT_EQ(r.numbers("enemiesDestroyed").size(), 120u);
  EXPECT_EQ(nv::scene::current(), "menu");
}

TEST_F(StartUp, MissionCountersCountEveryCompletedFlag) {
  struct Case {
    std::vector<int> done;
    int expect;
  };
  // The expected number is the count of flags plus one, held at 15. Flags 1, 2 and 4 give 3 + 1 =
  // 4, although mission 3 is still open; 15 flags would give 16 and 16 flags 17, and both stay at
  // 15.
  const Case cases[] = {{{}, 1},
                        {{1, 2, 4}, 4},
                        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 15},
                        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 120}, 15}};
  for (const auto& c : cases) {
    auto& g = game::g();
    // Clears the flags of the case before, which would otherwise be counted again.
    g.playerData = {};
    for (int m : c.done) g.playerData.missionCompleted[m] = true;
    game::countMissions();
    EXPECT_EQ(g.max_mission, c.expect);
    EXPECT_EQ(g.mission_selected, c.expect);
  }
}

TEST_F(StartUp, KeepsFractionsAndFillsMissingFieldsWithoutLosingProgress) {
  // The list stops at its 22nd value, 123.4, and armLvl and musicOn are absent, so the launch has
  // to combine saved values with first-run ones.
  writeRecord(
      R"({"credits": 7070.7, "wpnLvl": 4, "achievement": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,123.4]})");
  start();
  auto& p = game::g().playerData;
  EXPECT_DOUBLE_EQ(p.credits, 7070.7);
  EXPECT_EQ(p.wpnLvl, 4);
  EXPECT_EQ(p.armLvl, 0);
  EXPECT_TRUE(p.musicOn);
  EXPECT_DOUBLE_EQ(p.achievement[22], 123.4);
  EXPECT_EQ(p.achievement[50], 5) << "a slot the file lacked gets its first-run value";
  nv::Record r = onDisk();
  EXPECT_DOUBLE_EQ(r.getNumber("credits"), 7070.7);
  // The short list of 22 goes back to disk filled up to 60.
  EXPECT_EQ(r.numbers("achievement").size(), 60u);
}

TEST_F(StartUp, DamagedRecordIsKeptAsideAndThePlayerIsTold) {
  // The text breaks off after a key, so it cannot be parsed, yet it still holds 99999 as a mark to
  // search for.
  writeRecord("{\"credits\": 99999, \"wpnLvl\": ");
  start();
  auto alerts = nv::native::openAlerts();
  // Stops the test here on an empty list, because back() below needs at least one alert.
  ASSERT_FALSE(alerts.empty());
  EXPECT_EQ(alerts.back().title, "Saved game damaged");
  bool kept = false;
  for (auto& e : fs::directory_iterator(dir_.path()))
    if (e.path().filename().string().find("damaged") != std::string::npos) {
      std::ifstream in(e.path());
      // Reads the whole file; the empty braces stand for the end-of-stream iterator.
      std::string text((std::istreambuf_iterator<char>(in)), {});
      kept = text.find("99999") != std::string::npos;
    }
  EXPECT_TRUE(kept);
}

TEST_F(StartUp, RecordReadFromItsBackupKeepsThatProgressAndThePlayerIsTold) {
  writeRecord(R"({"credits": 4321, "wpnLvl": 3})");
  start();  // the good record is saved, and kept as the backup
  // The first launch has to be silent, or the count of one alert after the second launch would
  // prove nothing.
  ASSERT_TRUE(nv::native::openAlerts().empty());
  fs::remove(dir_.file(game::kPlayerDataFile));
  writeRecord("{\"credits\": 99999, \"wpnLvl\": ");
  start();
  const auto alerts = nv::native::openAlerts();
  // Exactly one alert: a restored record must not also be announced as damaged.
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].title, "Saved game restored");
  EXPECT_EQ(alerts[0].text,
            "Your saved game could not be read, so it was restored from the last good copy. The "
            "most recent progress may be missing.");
  EXPECT_EQ(alerts[0].buttons, std::vector<std::string>{"OK"});
  // 4321 comes from the backup; 99999 would mean that the broken text had been used.
  EXPECT_EQ(game::g().playerData.credits, 4321);
  EXPECT_EQ(game::g().playerData.wpnLvl, 3);
  EXPECT_EQ(onDisk().getNumber("credits"), 4321) << "the restored record is saved again";
}

TEST_F(StartUp, TestSwitchChangesMemoryNotTheFile) {
  writeRecord(R"({"credits": 100, "wpnLvl": 2, "armLvl": 1, "droLvl": 0, "lasLvl": 2})");
  game::Settings withSwitch;
  withSwitch.testON = true;
  nv::app::RunOptions o;
  o.recordDir = dir_.path();
  // Calls startUpWith directly because start() has no way to pass settings.
  game::startUpWith(o, withSwitch);
  nv::app::advance(300);
  auto& g = game::g();
  EXPECT_EQ(g.playerData.wpnLvl, withSwitch.testWPNlvl);
  EXPECT_EQ(g.playerData.armLvl, withSwitch.testARMlvl);
  EXPECT_EQ(g.playerData.droLvl, withSwitch.testDROlvl);
  EXPECT_EQ(g.playerData.lasLvl, withSwitch.testLASlvl);
  // The costs follow the levels in memory.
  EXPECT_EQ(g.wpnUpgrCost, 22500);
  EXPECT_EQ(g.armUpgrCost, 19000);
  EXPECT_EQ(g.droUpgrCost, 15500);
  EXPECT_EQ(g.lasUpgrCost, 19500);
  // The start-up save went before the switch: the player's own levels stay on disk.
  nv::Record r = onDisk();
  EXPECT_EQ(r.getNumber("wpnLvl"), 2);
  EXPECT_EQ(r.getNumber("armLvl"), 1);
  EXPECT_EQ(r.getNumber("droLvl"), 0);
  EXPECT_EQ(r.getNumber("lasLvl"), 2);
  // Mission select's first visit saves the record (and a mission's end would, too).
  g.playerData.achievement[game::kSlotSynced] = 0;
  // The file still says 100, so finding 250 there proves that a save happened after this line.
  // Without that, the unchanged levels on disk could simply mean that nothing was written.
  g.playerData.credits = 250;
  nv::scene::gotoScene("playmenu");
  nv::app::advance(500);
  ASSERT_EQ(nv::scene::current(), "playmenu");
  EXPECT_EQ(onDisk().getNumber("credits"), 250) << "saved";
  EXPECT_EQ(onDisk().getNumber("wpnLvl"), 2);
  EXPECT_EQ(onDisk().getNumber("armLvl"), 1);
  EXPECT_EQ(onDisk().getNumber("droLvl"), 0);
  EXPECT_EQ(onDisk().getNumber("lasLvl"), 2);
  EXPECT_EQ(g.playerData.wpnLvl, g.edit.testWPNlvl) << "memory keeps the test levels";
  // Goes back to the menu so that the next test does not begin in mission select.
  nv::scene::gotoScene("menu");
  nv::app::advance(500);
}

TEST_F(StartUp, MusicOffStillSilencesTheBossChannel) {
  writeRecord(R"({"credits": 100, "musicOn": false})");
  start();
  EXPECT_FALSE(game::audio().isPlaying(1));
  EXPECT_EQ(game::audio().getVolume(2), 0);
  // A second launch in the same test, now with music on. Channel 2 then plays as well, but still
  // at volume 0.
  writeRecord(R"({"credits": 100, "musicOn": true})");
  start();
  EXPECT_TRUE(game::audio().isPlaying(1));
  EXPECT_TRUE(game::audio().isPlaying(2));
  EXPECT_EQ(game::audio().getVolume(1), 1);
  EXPECT_EQ(game::audio().getVolume(2), 0);
}

// Channels 1 and 2 carry the music even when it is silent (music off, or the mission track faded
// out under the boss's): an effect never lands there, so it is always heard.
TEST_F(StartUp, EffectsPlayOnlyOnChannelsOfTheirOwn) {
  // With music off channel 1 is idle, which is when an effect could most easily be given it; with
  // music on both channels are busy.
  for (bool music : {false, true}) {
    writeRecord(std::string(R"({"credits": 100, "soundsOn": true, "musicOn": )") +
                (music ? "true" : "false") + "}");
    start();
    auto& a = game::audio();
    // Taken before the effects start, so the checks below compare against the state the launch
    // left.
    const bool playing1 = a.isPlaying(1), playing2 = a.isPlaying(2);
    // Three plays of one sound must take three channels, the first three from kFirstEffectChannel
    // on, and not restart a single one.
    for (int i = 0; i < 3; ++i) game::playSound(game::Snd::Expl1);
    EXPECT_EQ(a.isPlaying(1), playing1) << "music " << music;
    EXPECT_EQ(a.isPlaying(2), playing2) << "music " << music;
    for (int channel = game::kFirstEffectChannel; channel < game::kFirstEffectChannel + 3;
         ++channel) {
      EXPECT_TRUE(a.isPlaying(channel)) << "music " << music << ", channel " << channel;
      EXPECT_GT(a.getVolume(channel), 0) << "music " << music << ", channel " << channel;
    }
  }
}

// Outside a mission the system's suspend drops the background at once (the facility froze
// first, and the clean-up leaves it awake), and the resume makes a new one whose emitter starts.
TEST_F(StartUp, SuspendOutsideAMissionDropsTheBackgroundAndResumeFadesInANewOne) {
  start();
  nv::app::advance(1500);
  ASSERT_TRUE(game::vortex::Group()) << "made 250 ms after launch";
  EXPECT_GT(nv::particles::liveParticles(), 0u);
  nv::app::suspend();
  EXPECT_FALSE(game::vortex::Group()) << "no fade";
  EXPECT_EQ(nv::particles::liveEmitters(), 0u);
  EXPECT_EQ(nv::particles::liveParticles(), 0u);
  EXPECT_FALSE(nv::particles::isFrozen());
  nv::app::resume();
  // Read before the clock moves again: the new group must exist as soon as resume returns, still
  // at alpha 0.
  auto group = game::vortex::Group();
  ASSERT_TRUE(group);
  EXPECT_EQ(group->alpha, 0);
  auto emitter = nv::particles::findEmitter("vortex");
  ASSERT_TRUE(emitter);
  EXPECT_TRUE(emitter->isEmitting());
  // The fade has to be complete within these 500 ms.
  nv::app::advance(500);
  EXPECT_NEAR(group->alpha, 1, 1e-9);
  nv::app::advance(600);
  EXPECT_GT(emitter->liveParticles(), 0u) << "the new background streams stars again";
  // Leaves no background behind for the next test in the shared app.
  game::backgroundInstantCleanUp();
}

// During a mission the handler stays out: no background comes back, and the facility's own
// freeze and wake are all that happen.
TEST_F(StartUp, DuringAMissionSuspendAndResumeLeaveTheBackgroundAlone) {
  start();
  game::backgroundInstantCleanUp();  // mission select's GO removed it
  // This flag alone stands for a running mission; no mission scene is opened.
  game::g().playGo = true;
  nv::app::suspend();
  EXPECT_TRUE(nv::particles::isFrozen());
  nv::app::resume();
  EXPECT_FALSE(nv::particles::isFrozen());
  EXPECT_FALSE(game::vortex::Group());
  // Far longer than the 250 ms a launch takes to make its background, so one that came back late
  // would be caught too.
  nv::app::advance(1000);
  EXPECT_FALSE(game::vortex::Group());
  EXPECT_EQ(nv::particles::liveEmitters(), 0u);
  // The flag lives in the shared state, and later tests would otherwise run as if in a mission.
  game::g().playGo = false;
}

// The speakers follow the game clock: the system's suspend pauses the sound, the resume lets it
// go on, and what the game reads of its channels stays as it was.
TEST_F(StartUp, SuspendPausesTheSoundAndResumeLetsItGoOn) {
  start();
  ASSERT_TRUE(game::audio().isPlaying(1));
  // No clock time is advanced between this reading and the one after suspend, so the two must be
  // exactly equal.
  const double position = game::audio().positionMs(1);
  nv::app::suspend();
  EXPECT_TRUE(game::audio().isSuspended());
  // Being suspended is kept apart from playing: a paused channel still reports that it plays.
  EXPECT_TRUE(game::audio().isPlaying(1));
  EXPECT_EQ(game::audio().positionMs(1), position);
  EXPECT_EQ(game::audio().getVolume(2), 0);
  nv::app::resume();
  EXPECT_FALSE(game::audio().isSuspended());
  nv::app::advance(100);
  EXPECT_TRUE(game::audio().isPlaying(1));
  game::backgroundInstantCleanUp();
}
