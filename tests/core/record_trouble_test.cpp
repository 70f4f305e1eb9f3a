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
#include <optional>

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

// A missing record file is a player starting over, even with an old backup beside it, and so
// is a record that holds no credits. That backup holds progress the new record does not, and
// the saves of the first run would replace it: it is kept first, and the player is told once
// where.
TEST_F(RecordTrouble, ARecordStartedOverKeepsItsBackup) {
  const std::string old =
      R"({"credits": 33333, "wpnLvl": 3, "missionCompleted": [true, true, false]})";
  struct Case {
    const char* label;
    std::optional<std::string> record;  // the record file beside the backup, if any
    const char* title;
    size_t copies;  // the backup's, and the record's when it held values
  } const cases[] = {
      {"a missing record", std::nullopt, "Saved game not found", 1},
      {"a record without credits", R"({"musicOn": false})", "Saved game not recognised", 2},
      {"a record of no values", "{}", "Saved game not recognised", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    AsOrdinaryUser::owns(dir.path());
    if (c.record) dir.write(game::kPlayerDataFile, *c.record);
    dir.write(std::string(game::kPlayerDataFile) + ".bak", old);
    start(dir.path());
    EXPECT_EQ(game::g().playerData.credits, 7000);
    EXPECT_EQ(game::g().playerData.wpnLvl, 1);
    EXPECT_EQ(game::g().max_mission, 1);
    EXPECT_EQ(ScreenControls::onDisk().getNumber("credits"), 7000) << "the first run was saved";
    const auto alerts = nv::native::openAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, c.title);
    std::string keptPath;
    size_t copies = 0;
    for (const auto& e : fs::directory_iterator(dir.path())) {
      if (!e.path().filename().string().starts_with(std::string(game::kPlayerDataFile) +
                                                    ".damaged-"))
        continue;
      ++copies;
      if (TempDir::readPath(e.path().string()) == old) keptPath = e.path().string();
    }
    EXPECT_EQ(copies, c.copies);
    ASSERT_FALSE(keptPath.empty()) << "the backup's progress is kept";
    EXPECT_NE(
        alerts[0].text.find("backup, with the progress it holds, is kept as " + keptPath + "."),
        std::string::npos)
        << alerts[0].text;
    closeAlerts();

    // The saves of the first run (the menu's switch, a quit) replace the backup, never the copy.
    ScreenControls::run(2000);
    ScreenControls::tap("speaker");
    ScreenControls::run(200);
    ASSERT_TRUE(game::savePlayerData());
    ASSERT_TRUE(game::savePlayerData());
    EXPECT_EQ(TempDir::readPath(keptPath), old);
    start(dir.path());
    EXPECT_TRUE(nv::native::openAlerts().empty()) << "told once";
    EXPECT_EQ(TempDir::readPath(keptPath), old);
    closeAlerts();
  }
}

// A backup that does not read (here a folder) beside a good record: the progress is kept, the
// backup is moved aside and the player told where, and saving makes backups again.
TEST_F(RecordTrouble, ADamagedBackupIsToldAndBackupsGoOn) {
  dir_.write(game::kPlayerDataFile, kSavedRecord);
  fs::create_directory(dir_.file(std::string(game::kPlayerDataFile) + ".bak"));
  start(dir_.path());
  EXPECT_EQ(game::g().playerData.credits, 12345.5);
  const auto alerts = nv::native::openAlerts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].title, "Backup damaged");
  EXPECT_NE(alerts[0].text.find(dir_.file(std::string(game::kPlayerDataFile) + ".bak.damaged-")),
            std::string::npos)
      << alerts[0].text;
  closeAlerts();
  game::g().playerData.credits += 1;
  ASSERT_TRUE(game::savePlayerData());
  const std::string backup = dir_.file(std::string(game::kPlayerDataFile) + ".bak");
  ASSERT_TRUE(fs::is_regular_file(backup));
  EXPECT_EQ(nv::Record::fromJson("b", TempDir::readPath(backup))->getNumber("credits"), 12345.5);
  start(dir_.path());
  EXPECT_TRUE(nv::native::openAlerts().empty()) << "told once";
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
      // Which purchases were paid is only in the copy now, should the store deliver one again.
      {"purchases paid of another kind",
       "{" + good + R"(, "soundsOn": false, "creditedTransactions": 5, "credits": 12345.5})",
       "Saved game repaired", 12345.5, false, 0},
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

// The rest of a copy that saves nothing, past its alert: the progress read is shown, every way of
// quitting ends the run, and playing on without saving is never a save and is told only once.
void expectQuitFirstThenPlayWithoutSaving(const nv::native::AlertInfo& alert) {
  EXPECT_EQ(alert.buttons, (std::vector<std::string>{game::kInUseQuit, game::kInUsePlay}));
  EXPECT_EQ(game::g().playerData.credits, 12345.5) << "the progress is shown as it is";
  expectEveryQuitAnswerEndsTheRun();
  nv::native::pressAlertButton(2);  // play without saving
  EXPECT_FALSE(nv::app::exitRequested());
  game::g().playerData.credits += 500;
  EXPECT_FALSE(game::savePlayerData());
  EXPECT_TRUE(nv::native::openAlerts().empty()) << "already told";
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
  expectQuitFirstThenPlayWithoutSaving(alerts[0]);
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
    expectQuitFirstThenPlayWithoutSaving(alerts[0]);
    ASSERT_EQ(::chmod(dir_.path().c_str(), 0700), 0);
  }
  EXPECT_EQ(filesIn(dir_.path()), before) << "nothing written";
}

namespace {

// The 60 slots of `achievement` as JSON, with `odd` (JSON) at slot `oddSlot` (1-based).
std::string slots(int oddSlot, const std::string& odd) {
  std::string out = "[";
  for (int slot = 1; slot <= 60; ++slot) {
    std::string v = "0";
    if (slot == 11 || slot == 30 || slot == 60) v = "1";
    if (slot == 22) v = "98765.5";
    if (slot == 50) v = "42";
    if (slot == 7) v = "3";
    if (slot == oddSlot) v = odd;
    out += (slot > 1 ? ", " : "") + v;
  }
  return out + "]";
}

}  // namespace

// A list's elements are its fields: an odd one takes its first-run value and costs nothing
// else: not the diamonds, the score or the once-only flags beside it.
TEST_F(RecordTrouble, AnOddElementCostsThatElementOnly) {
  struct Case {
    const char* label;
    std::string achievement, missions;
    double slot7, diamonds;
    int maxMission;
  };
  const std::string missions = "[true, true, false, true]";
  const Case cases[] = {
      {"null in a slot", slots(7, "null"), missions, 0, 42, 4},
      {"null in the diamonds' slot", slots(50, "null"), missions, 3, 5, 4},
      {"an object in a slot", slots(7, R"({"n": 1})"), missions, 0, 42, 4},
      {"a number among the missions", slots(0, ""), "[true, 1, false, true]", 3, 42, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    const std::string text = R"({"credits": 12345.5, "wpnLvl": 3, "achievement": )" +
                             c.achievement + R"(, "missionCompleted": )" + c.missions + "}";
    dir.write(game::kPlayerDataFile, text);
    start(dir.path());
    const game::PlayerData& p = game::g().playerData;
    EXPECT_EQ(p.achievement[7], c.slot7);
    EXPECT_EQ(p.achievement[game::kSlotDiamonds], c.diamonds);
    EXPECT_EQ(p.achievement[22], 98765.5) << "the score";
    EXPECT_EQ(p.achievement[11], 1);
    EXPECT_EQ(p.achievement[30], 1);
    EXPECT_EQ(p.achievement[60], 1);
    EXPECT_EQ(game::g().max_mission, c.maxMission);
    EXPECT_EQ(p.credits, 12345.5);
    EXPECT_EQ(p.wpnLvl, 3);
    const auto alerts = nv::native::openAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Saved game repaired");
    ASSERT_EQ(keptCopies(dir).size(), 1u);
    EXPECT_EQ(keptCopies(dir)[0], text);
    closeAlerts();
  }
}

namespace {

// The store's file as a run left it, with one purchase open.
std::string openPurchase(const std::string& id) {
  return R"({"nextSerial": 3, "ids": [")" + id +
         R"("], "products": ["com.example.diamonds5"], "states": ["purchased"], "errors": [""]})";
}

}  // namespace

// A damaged file of the store's open purchases or of the achievements is told at the start,
// with where the file as it was is kept, as for the record.
TEST_F(RecordTrouble, ADamagedServiceFileIsToldWithWhereItIsKept) {
  struct Case {
    const char* label;
    const char* file;
    std::string text, backup;
    const char* title;
    const char* inText;
  };
  const std::string open = openPurchase("T-7");
  const Case cases[] = {
      {"open purchases cut off", "storeTransactions.json", open.substr(0, 30), "",
       game::kPurchasesTroubleTitle, "A purchase not yet received may be missing"},
      {"open purchases cut off, a good backup", "storeTransactions.json", open.substr(0, 30), open,
       game::kPurchasesTroubleTitle, "its last good copy is used"},
      {"an odd open purchase", "storeTransactions.json",
       R"({"nextSerial": 3, "ids": [null], "products": ["x"], "states": ["purchased"], )"
       R"("errors": [""]})",
       "", game::kPurchasesTroubleTitle, "A purchase not yet received may be missing"},
      {"achievements not JSON", "gameServices.json", "achievements = 3", "",
       game::kScoresTroubleTitle, "An achievement or a best score may be missing"},
      // Lists of another kind (a text each) hold what no list of the file holds any more.
      {"open purchases not in lists", "storeTransactions.json",
       R"({"nextSerial": 3, "ids": "T-7", "products": "x", "states": "purchased", "errors": ""})",
       "", game::kPurchasesTroubleTitle, "A purchase not yet received may be missing"},
      {"achievements not in a list", "gameServices.json",
       R"({"achievements": "first", "leaderboards": ["best"], "bestScores": [5000]})", "",
       game::kScoresTroubleTitle, "An achievement or a best score may be missing"},
      {"best scores of another kind", "gameServices.json",
       R"({"achievements": [], "leaderboards": [], "bestScores": "5000"})", "",
       game::kScoresTroubleTitle, "An achievement or a best score may be missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    dir.write(game::kPlayerDataFile, kSavedRecord);
    dir.write(c.file, c.text);
    if (!c.backup.empty()) dir.write(std::string(c.file) + ".bak", c.backup);
    start(dir.path());
    const auto told = alertsTitled(c.title);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].text.find(c.inText), std::string::npos) << told[0].text;
    std::string keptAs;
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename().string().starts_with(std::string(c.file) + ".damaged-"))
        keptAs = e.path().string();
    ASSERT_FALSE(keptAs.empty());
    EXPECT_EQ(TempDir::readPath(keptAs), c.text);
    EXPECT_NE(told[0].text.find("kept as " + keptAs + "."), std::string::npos) << told[0].text;
    EXPECT_EQ(nv::native::openAlerts().size(), 1u) << "nothing else to tell";
    closeAlerts();
    start(dir.path());
    EXPECT_TRUE(nv::native::openAlerts().empty()) << "told once";
  }
}
