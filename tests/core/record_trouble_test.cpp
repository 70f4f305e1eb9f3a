// When the player record cannot be written or its file is gone: the player is told once, in
// plain words, play goes on, and nothing already on disk is lost.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>

#include "engine/app/app.h"
#include "engine/input/input.h"
#include "engine/native/native.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "game/core/globals.h"
#include "game/core/player_record.h"
#include "game/wiring/startup.h"
#include "support/headless_app.h"
#include "support/ordinary_user.h"
#include "support/screen_controls.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

const char* kSavedRecord =
    R"({"credits": 12345.5, "wpnLvl": 3, "armLvl": 2, "droLvl": 1, "lasLvl": 2})";

class RecordTrouble : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { openHeadlessApp(headlessConfig()); }
  void SetUp() override {
    closeAlerts();
    // The folder is the ordinary user's, so that user may change its rights.
    AsOrdinaryUser::owns(dir_.path());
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

// Whether a run ends as a failure is for its last save, at the quit, to say: one that fails as
// the earlier ones did gives the line for whoever started the run; one that works after they
// failed gives none. Each quit is seen in a child process, as a run quits once.
TEST_F(RecordTrouble, TheLastSaveOfARunDecidesWhetherItEndsAsAFailure) {
  dir_.write(game::kPlayerDataFile, kSavedRecord);
  ::chmod(dir_.path().c_str(), 0555);
  AsOrdinaryUser user;
  start(dir_.path());
  ASSERT_EQ(alertsTitled(game::kSaveFailedTitle).size(), 1u);
  closeAlerts();
  struct QuitCase {
    const char* label;
    mode_t folderAtQuit;
    std::string line;  // what the run ends with ("" for success)
  };
  const QuitCase cases[] = {
      {"the folder still read-only", 0555,
       game::notSavedLine(dir_.file(game::kPlayerDataFile), "Permission denied")},
      {"the folder writable again", 0755, ""},
  };
  for (const QuitCase& c : cases) {
    SCOPED_TRACE(c.label);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::chmod(dir_.path().c_str(), c.folderAtQuit);
      nv::app::runQuitListeners();
      ::_exit(nv::app::runFailure() == c.line ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the run should end with \"" << c.line << "\"";
    ::chmod(dir_.path().c_str(), 0555);
  }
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

namespace {

// Every "<record>.damaged-<time>" copy in the folder, with its bytes.
std::vector<std::string> keptCopies(const TempDir& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir.path()))
    if (e.path().filename().string().starts_with(std::string(game::kPlayerDataFile) + ".damaged-"))
      out.push_back(TempDir::readPath(e.path().string()));
  return out;
}

struct OddRecordCase {
  const char* label;
  std::string text;
  const char* title;     // the one alert
  double credits;        // what the run starts with
  bool soundsOn;         // a field the odd value may have cost
  double destroyedSome;  // enemiesDestroyed entry 3
};

const char* kGoodFields =
    R"("musicOn": true, "wpnLvl": 3, "armLvl": 2, "droLvl": 1, "lasLvl": 2, )"
    R"("achievement": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, )"
    R"(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12, )"
    R"(0, 0, 0, 0, 0, 0, 0, 0, 0, 0])";

}  // namespace

// One odd value costs its own field: the rest of the progress is kept, the file as it was is
// kept beside it, and the player is told once (the next start finds a clean record).
TEST_F(RecordTrouble, AnOddValueCostsItsFieldAndTheOriginalIsKept) {
  const std::string good = kGoodFields;
  const OddRecordCase cases[] = {
      {"null", "{" + good + R"(, "soundsOn": null, "credits": 12345.5})", "Saved game repaired",
       12345.5, true, 0},
      {"object under an extra key",
       "{" + good + R"(, "soundsOn": false, "extra": {"a": [1]}, "credits": 12345.5})",
       "Saved game repaired", 12345.5, false, 0},
      {"a bool inside a number list",
       "{" + good + R"(, "soundsOn": false, "enemiesDestroyed": [0, 0, true], "credits": 12345.5})",
       "Saved game repaired", 12345.5, false, 0},
      {"a level out of range", "{" + good + R"(, "droLvl": 1e300, "credits": 12345.5})",
       "Saved game repaired", 12345.5, true, 0},
      {"progress without credits", "{" + good + R"(, "soundsOn": false})",
       "Saved game not recognised", 7000, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    dir.write(game::kPlayerDataFile, c.text);
    start(dir.path());
    auto alerts = nv::native::openAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, c.title);
    const auto copies = keptCopies(dir);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0], c.text) << "the file as it was";
    EXPECT_NE(alerts[0].text.find(dir.path() + "/" + game::kPlayerDataFile + ".damaged-"),
              std::string::npos)
        << alerts[0].text;
    const game::PlayerData& p = game::g().playerData;
    EXPECT_EQ(p.credits, c.credits);
    EXPECT_EQ(p.soundsOn, c.soundsOn);
    EXPECT_EQ(p.enemiesDestroyed[3], c.destroyedSome);
    if (c.credits != 7000) {
      EXPECT_EQ(p.wpnLvl, 3) << "the rest is kept";
      EXPECT_EQ(p.achievement[50], 12);
    }
    closeAlerts();

    start(dir.path());
    EXPECT_TRUE(nv::native::openAlerts().empty()) << "told once";
    EXPECT_EQ(keptCopies(dir).size(), 1u);
    EXPECT_EQ(game::g().playerData.credits, c.credits);
    closeAlerts();
  }
}

// A named pipe where the record should be: the start does not wait on it, and the backup's
// progress is read as for any damaged record.
TEST_F(RecordTrouble, ANamedPipeForTheRecordIsADamagedRecord) {
  dir_.write(std::string(game::kPlayerDataFile) + ".bak", kSavedRecord);
  ASSERT_EQ(::mkfifo(dir_.file(game::kPlayerDataFile).c_str(), 0644), 0);
  start(dir_.path());
  ASSERT_EQ(alertsTitled("Saved game restored").size(), 1u);
  EXPECT_EQ(game::g().playerData.credits, 12345.5);
  EXPECT_EQ(ScreenControls::onDisk().getNumber("credits"), 12345.5);
}

namespace {

// Of the two answers of a copy that saves nothing, every way of giving the first (Quit) ends the
// run: its button, Return, and the back key (Escape, Backspace), the keys as the window system
// gives them. Each is tried in a child process, as this one goes on to the other answer.
void expectEveryQuitAnswerEndsTheRun() {
  auto key = [](SDL_Keycode sym) {
    for (const bool down : {true, false}) {
      SDL_Event e{};
      e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.keysym.sym = sym;
      nv::input::handleSdlEvent(e);
    }
    nv::input::deliverQueued();
  };
  struct Answer {
    const char* label;
    std::function<void()> give;
  };
  const Answer answers[] = {
      {"the Quit button", [] { nv::native::pressAlertButton(1); }},
      {"Return", [&] { key(SDLK_RETURN); }},
      {"Escape", [&] { key(SDLK_ESCAPE); }},
      {"Backspace", [&] { key(SDLK_BACKSPACE); }},
  };
  for (const Answer& a : answers) {
    SCOPED_TRACE(a.label);
    ASSERT_FALSE(nv::native::openAlerts().empty());
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      a.give();
      ::_exit(nv::app::exitRequested() && nv::native::openAlerts().empty() ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run went on";
  }
}

}  // namespace

// A second copy of the game on a folder another copy holds: it says so, offers to quit first,
// and writes nothing there whatever the player does.
TEST_F(RecordTrouble, ASecondCopyOnAFolderInUseSaysSoAndWritesNothing) {
  dir_.write(game::kPlayerDataFile, "{" + std::string(kGoodFields) + R"(, "credits": 12345.5})");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t first = ::fork();
  ASSERT_GE(first, 0);
  if (first == 0) {  // the first copy: holds the folder until it is killed
    nv::Store::setDataDir(dir_.path());
    char ok = nv::Store::claimDataDir() == nv::DataDirClaim::Ours ? 'y' : 'n';
    (void)!::write(ready[1], &ok, 1);
    for (;;) ::pause();
  }
  // Killed however this test ends, so a failed check cannot leave it running.
  struct KillAtEnd {
    pid_t pid;
    ~KillAtEnd() {
      if (pid > 0 && ::kill(pid, SIGKILL) == 0) ::waitpid(pid, nullptr, 0);
    }
  } firstCopy{first};
  char ok = 0;
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');
  const auto before = filesIn(dir_.path());

  start(dir_.path());
  auto alerts = nv::native::openAlerts();
  ASSERT_EQ(alerts.size(), 1u) << "no save-failure alert besides";
  EXPECT_EQ(alerts[0].title, game::kInUseTitle);
  EXPECT_EQ(alerts[0].text, game::inUseText(dir_.path()));
  EXPECT_NE(alerts[0].text.find(dir_.path()), std::string::npos);
  EXPECT_EQ(alerts[0].buttons, (std::vector<std::string>{game::kInUseQuit, game::kInUsePlay}));
  EXPECT_EQ(game::g().playerData.credits, 12345.5) << "the progress is shown as it is";
  expectEveryQuitAnswerEndsTheRun();
  nv::native::pressAlertButton(2);  // play without saving
  EXPECT_FALSE(nv::app::exitRequested());
  game::g().playerData.credits += 500;
  EXPECT_FALSE(game::savePlayerData());
  EXPECT_TRUE(nv::native::openAlerts().empty()) << "already told";
  EXPECT_EQ(filesIn(dir_.path()), before) << "nothing written";

  ::kill(first, SIGKILL);
  ASSERT_EQ(::waitpid(first, nullptr, 0), first);
  firstCopy.pid = 0;
  ::close(ready[0]);
  ::close(ready[1]);
  start(dir_.path());
  EXPECT_TRUE(nv::native::openAlerts().empty()) << "the killed copy gave the folder up";
  EXPECT_TRUE(game::savePlayerData());
}

// A folder no lock can be had on (it cannot be listed, and a folder stands where the lock file
// would be made): the game cannot know that no other copy writes there, so it says so with the
// same two answers and writes nothing there whatever the player does.
TEST_F(RecordTrouble, AFolderThatCannotBeLockedSaysSoAndWritesNothing) {
  const std::string lockPath = dir_.file(nv::Store::lockFileName());
  dir_.write(game::kPlayerDataFile, kSavedRecord);
  ASSERT_TRUE(fs::create_directory(lockPath));
  const auto before = filesIn(dir_.path());
  {
    AsOrdinaryUser user;
    ASSERT_EQ(::chmod(dir_.path().c_str(), 0300), 0);
    start(dir_.path());
    auto alerts = nv::native::openAlerts();
    ASSERT_EQ(alerts.size(), 1u) << "no save-failure alert besides";
    EXPECT_EQ(alerts[0].title, game::kNoLockTitle);
    EXPECT_EQ(alerts[0].text,
              game::noLockText(dir_.path(), "the game cannot lock " + dir_.path() +
                                                " (Permission denied), nor " + lockPath +
                                                " in it (Is a directory)"));
    EXPECT_NE(alerts[0].text.find("this copy saves nothing in " + dir_.path()), std::string::npos);
    EXPECT_EQ(alerts[0].buttons, (std::vector<std::string>{game::kInUseQuit, game::kInUsePlay}));
    EXPECT_EQ(game::g().playerData.credits, 12345.5) << "the progress is shown as it is";
    expectEveryQuitAnswerEndsTheRun();
    nv::native::pressAlertButton(2);  // play without saving
    EXPECT_FALSE(nv::app::exitRequested());
    game::g().playerData.credits += 500;
    EXPECT_FALSE(game::savePlayerData());
    EXPECT_TRUE(nv::native::openAlerts().empty()) << "already told";
    ASSERT_EQ(::chmod(dir_.path().c_str(), 0700), 0);
  }
  EXPECT_EQ(filesIn(dir_.path()), before) << "nothing written";
}
