// When the player record cannot be written or its file is gone: the player is told once, in
// plain words, play goes on, and nothing already on disk is lost.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>

#include "engine/app/app.h"
#include "engine/native/native.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "game/core/globals.h"
#include "game/core/player_record.h"
#include "game/core/startup.h"
#include "support/headless_app.h"
#include "support/screen_controls.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Root writes into read-only folders anyway; for the length of a check the process takes an
// ordinary user's file rights (the saved id lets it take root's back).
class AsOrdinaryUser {
 public:
  AsOrdinaryUser() : wasRoot_(::geteuid() == 0) {
    if (wasRoot_) {
      EXPECT_EQ(::seteuid(65534), 0);
    }
  }
  ~AsOrdinaryUser() {
    if (wasRoot_) {
      EXPECT_EQ(::seteuid(0), 0);
    }
  }

 private:
  bool wasRoot_;
};

const char* kSavedRecord =
    R"({"credits": 12345.5, "wpnLvl": 3, "armLvl": 2, "droLvl": 1, "lasLvl": 2})";

class RecordTrouble : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { openHeadlessApp(headlessConfig()); }
  void SetUp() override {
    closeAlerts();
    // The folder is the ordinary user's, so that user may change its rights.
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(dir_.path().c_str(), 65534, 65534), 0);
    }
  }
  void TearDown() override {
    closeAlerts();
    ::chmod(dir_.path().c_str(), 0700);
  }
  static void closeAlerts() {
    while (!nv::native::openAlerts().empty()) nv::native::pressAlertButton(1);
  }
  void start(const std::string& recordDir) {
    nv::app::RunOptions o;
    o.recordDir = recordDir;
    game::startUp(o);
    nv::app::advance(300);
  }
  std::vector<nv::native::AlertInfo> alertsTitled(const std::string& title) {
    std::vector<nv::native::AlertInfo> out;
    for (auto& a : nv::native::openAlerts())
      if (a.title == title) out.push_back(a);
    return out;
  }
  // Every file in the folder (recursively) with its bytes.
  std::map<std::string, std::string> filesIn(const std::string& path) {
    std::map<std::string, std::string> out;
    for (auto& e : fs::recursive_directory_iterator(path))
      if (e.is_regular_file()) out[e.path().string()] = TempDir::readPath(e.path().string());
    return out;
  }
  TempDir dir_;
};

struct SaveTroubleCase {
  const char* label;
  // Makes the folder the record should live in unwritable; returns that folder.
  std::function<std::string(const TempDir&)> arrange;
  bool recordOnDisk;      // a saved record is there to be loaded
  const char* whyInText;  // the reason the alert gives
};

TEST_F(RecordTrouble, ASaveThatFailsIsToldOnceAndPlayGoesOnWithNothingLost) {
  const SaveTroubleCase cases[] = {
      {"read-only folder",
       [](const TempDir& d) {
         d.write(game::kPlayerDataFile, kSavedRecord);
         ::chmod(d.path().c_str(), 0555);
         return d.path();
       },
       true, "Permission denied"},
      {"folder's parent is a file",
       [](const TempDir& d) {
         d.write("blocker", "not a folder");
         ::chmod(d.path().c_str(), 0755);
         return d.file("blocker") + "/nova-vanguard";
       },
       false, " is a file, not a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    closeAlerts();
    const std::string recordDir = c.arrange(dir_);
    const auto before = filesIn(dir_.path());
    {
      AsOrdinaryUser user;
      start(recordDir);
      auto told = alertsTitled(game::kSaveFailedTitle);
      ASSERT_EQ(told.size(), 1u);
      EXPECT_NE(told[0].text.find(recordDir + "/" + game::kPlayerDataFile), std::string::npos)
          << told[0].text;
      EXPECT_NE(told[0].text.find(c.whyInText), std::string::npos) << told[0].text;
      EXPECT_NE(told[0].text.find("Play goes on"), std::string::npos) << told[0].text;
      EXPECT_TRUE(alertsTitled("Saved game damaged").empty()) << "nothing was damaged";
      EXPECT_TRUE(alertsTitled("Saved game restored").empty());
      EXPECT_DOUBLE_EQ(game::g().playerData.credits, c.recordOnDisk ? 12345.5 : 7000);

      // Play goes on: the alert closes, the menu's sound switch works and saves again, which
      // fails again without a second alert.
      closeAlerts();
      ScreenControls::run(2000);  // the menu has come in
      EXPECT_EQ(nv::scene::current(), "menu");
      const bool soundsWere = game::g().playerData.soundsOn;
      ScreenControls::tap("speaker");
      ScreenControls::run(200);
      EXPECT_NE(game::g().playerData.soundsOn, soundsWere);
      EXPECT_TRUE(nv::native::openAlerts().empty()) << "told once a run";
      EXPECT_FALSE(game::savePlayerData());
      EXPECT_TRUE(nv::native::openAlerts().empty());
    }
    EXPECT_EQ(filesIn(dir_.path()), before) << "nothing on disk changed or went";
  }
}

TEST_F(RecordTrouble, ASaveThatSucceedsLaterIsNormalAgain) {
  dir_.write(game::kPlayerDataFile, kSavedRecord);
  ::chmod(dir_.path().c_str(), 0555);
  {
    AsOrdinaryUser user;
    start(dir_.path());
    ASSERT_EQ(alertsTitled(game::kSaveFailedTitle).size(), 1u);
    closeAlerts();
    game::g().playerData.credits += 100;
    ASSERT_EQ(::chmod(dir_.path().c_str(), 0755), 0);  // the player fixed the folder meanwhile
    EXPECT_TRUE(game::savePlayerData());
    EXPECT_TRUE(nv::native::openAlerts().empty());
  }
  EXPECT_DOUBLE_EQ(ScreenControls::onDisk().getNumber("credits"), 12445.5);
}

// The game never leaves the record file missing (saves replace it atomically), so a missing
// file is a player starting over, even with an old backup beside it.
TEST_F(RecordTrouble, AMissingRecordWithABackupStartsAFirstRunAndKeepsTheBackup) {
  dir_.write(std::string(game::kPlayerDataFile) + ".bak", kSavedRecord);
  start(dir_.path());
  EXPECT_TRUE(nv::native::openAlerts().empty()) << "nothing to tell";
  EXPECT_EQ(game::g().playerData.credits, 7000);
  EXPECT_EQ(game::g().playerData.wpnLvl, 1);
  EXPECT_EQ(game::g().max_mission, 1);
  EXPECT_EQ(ScreenControls::onDisk().getNumber("credits"), 7000) << "the first run was saved";
  EXPECT_EQ(dir_.read(std::string(game::kPlayerDataFile) + ".bak"), kSavedRecord);
}

}  // namespace
