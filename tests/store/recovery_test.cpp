// Recovering a damaged record from its backup never loses the backup's progress: whichever
// step a kill or a failing write (a full disk) stops, the next start still reads that
// progress, and the damaged bytes end up kept beside it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/store/file_io.h"
#include "engine/store/store.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kName = "playerData.txt";
const std::string kDamagedBytes = R"({"credits": 9100, "achievement": [0, 0)";

nv::Record progress() {
  nv::Record record(kName);
  record.setNumber("credits", 123456.5);
  record.bools("missionCompleted").assign(200, false);
  record.bools("missionCompleted")[6] = true;
  return record;
}

// A folder holding a good backup and a damaged record.
void arrange(const TempDir& dir) {
  nv::Store::setDataDir(dir.path());
  ASSERT_TRUE(nv::Store::saveRecord(progress()));
  ASSERT_TRUE(nv::Store::saveRecord(progress()));
  ASSERT_TRUE(dir.has(std::string(kName) + ".bak"));
  dir.write(kName, kDamagedBytes);
}

// What a start does with the record: open it, then save what was opened.
void start() {
  nv::Record record = nv::Store::openRecord(kName);
  nv::Store::saveRecord(record);
}

// Counts the disk-changing steps; `act` decides on each (by its 0-based number).
void hookSteps(std::function<bool(int)> act) {
  auto count = std::make_shared<int>(0);
  nv::file_io::setStepHook(
      [count, act](const char*, const std::string&) { return act((*count)++); });
}

int stepsOfAStart() {
  TempDir dir;
  arrange(dir);
  int steps = 0;
  hookSteps([&](int) {
    ++steps;
    return true;
  });
  start();
  nv::file_io::setStepHook(nullptr);
  return steps;
}

// The next starts find the backup's progress, the start after that too (its save must not
// have pushed the progress out of the backup), and the damaged bytes are kept somewhere.
void expectProgressSurvives(const TempDir& dir, const std::string& when) {
  SCOPED_TRACE(when);
  nv::Store::setDataDir(dir.path());
  for (int run = 0; run < 3; ++run) {
    nv::OpenReport report;
    nv::Record record = nv::Store::openRecord(kName, &report);
    ASSERT_EQ(record, progress()) << "start " << run << ": " << nv::toString(report.outcome);
    ASSERT_TRUE(nv::Store::saveRecord(record));
  }
  bool kept = false;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    if (entry.path().filename().string().starts_with(std::string(kName) + ".damaged-") &&
        TempDir::readPath(entry.path().string()) == kDamagedBytes)
      kept = true;
  EXPECT_TRUE(kept) << "the damaged bytes were not kept";
}

TEST(BackupRecovery, AKillAtAnyStepOfTheRecoveryLosesNoProgress) {
  const int steps = stepsOfAStart();
  ASSERT_GT(steps, 3);
  for (int killAt = 0; killAt <= steps; ++killAt) {
    TempDir dir;
    arrange(dir);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      hookSteps([killAt](int step) {
        if (step == killAt) ::_exit(0);
        return true;
      });
      start();
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    expectProgressSurvives(dir, "killed before step " + std::to_string(killAt));
    if (HasFatalFailure()) return;
  }
  nv::Store::setDataDir("");
}

// A full disk: from one step on every write fails, until the player makes room.
TEST(BackupRecovery, AWriteFailingFromAnyStepOnLosesNoProgress) {
  const int steps = stepsOfAStart();
  for (int failFrom = 0; failFrom <= steps; ++failFrom) {
    TempDir dir;
    arrange(dir);
    hookSteps([failFrom](int step) { return step < failFrom; });
    start();
    nv::file_io::setStepHook(nullptr);
    expectProgressSurvives(dir, "writes failing from step " + std::to_string(failFrom));
    if (HasFatalFailure()) return;
  }
  nv::Store::setDataDir("");
}

// The restored record is a copy of the backup, not another name for it: a program writing
// into the record file in place afterwards cannot reach the backup.
TEST(BackupRecovery, TheRestoredRecordSharesNoBytesWithTheBackup) {
  TempDir dir;
  arrange(dir);
  nv::OpenReport report;
  nv::Store::openRecord(kName, &report);
  ASSERT_EQ(report.outcome, nv::OpenOutcome::RecoveredFromBackup);
  EXPECT_EQ(nv::Record::fromJson(kName, dir.read(kName)), progress()) << "restored on disk";
  dir.write(kName, "overwritten in place");
  EXPECT_EQ(nv::Record::fromJson(kName, dir.read(std::string(kName) + ".bak")), progress());
  nv::Store::setDataDir("");
}

}  // namespace
