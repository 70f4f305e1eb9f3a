// Two processes on one data folder: the first to claim it writes there, the second writes
// nothing at all, and a killed holder gives the folder up. Writers without a claim never
// share a temporary file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "engine/store/store.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> filesIn(const TempDir& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(dir.path()))
    out[e.path().filename().string()] = TempDir::readPath(e.path().string());
  return out;
}

// A child process that claims the folder and then waits to be killed.
pid_t holdElsewhere(const TempDir& dir) {
  int ready[2];
  EXPECT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    nv::Store::setDataDir(dir.path());
    char ok = nv::Store::claimDataDir() == nv::DataDirClaim::Ours ? 'y' : 'n';
    (void)!::write(ready[1], &ok, 1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char ok = 0;
  EXPECT_EQ(::read(ready[0], &ok, 1), 1);
  ::close(ready[0]);
  EXPECT_EQ(ok, 'y');
  return child;
}

class DataDirLock : public ::testing::Test {
 protected:
  void SetUp() override { nv::Store::setDataDir(dir.path()); }
  void TearDown() override { nv::Store::setDataDir(""); }
  TempDir dir;
};

TEST_F(DataDirLock, ASecondProcessWritesNothingUntilTheHolderIsGone) {
  nv::Record good("playerData.txt");
  good.setNumber("credits", 4242);
  ASSERT_TRUE(nv::Store::saveRecord(good));
  ASSERT_TRUE(nv::Store::saveRecord(good));
  dir.write("playerData.txt", "{damaged");
  pid_t holder = holdElsewhere(dir);
  // Killed however this test ends, so a failed check cannot leave it running.
  struct KillAtEnd {
    pid_t pid;
    ~KillAtEnd() {
      if (pid > 0 && ::kill(pid, SIGKILL) == 0) ::waitpid(pid, nullptr, 0);
    }
  } holderGuard{holder};
  const auto before = filesIn(dir);

  std::string why;
  EXPECT_EQ(nv::Store::claimDataDir(&why), nv::DataDirClaim::InUse);
  EXPECT_EQ(why, "another copy of the game is using " + dir.path());
  EXPECT_TRUE(nv::Store::inUseElsewhere());
  nv::OpenReport report;
  EXPECT_EQ(nv::Store::openRecord("playerData.txt", &report), good) << "reading goes on";
  EXPECT_EQ(report.outcome, nv::OpenOutcome::RecoveredFromBackup);
  EXPECT_FALSE(nv::Store::saveRecord(good, &why));
  EXPECT_EQ(why, "another copy of the game is using " + dir.path());
  EXPECT_FALSE(nv::Store::keepCopy("playerData.txt", "bytes"));
  EXPECT_EQ(filesIn(dir), before) << "nothing in the folder changed";

  ::kill(holder, SIGKILL);
  ASSERT_EQ(::waitpid(holder, nullptr, 0), holder);
  holderGuard.pid = 0;
  EXPECT_EQ(nv::Store::claimDataDir(), nv::DataDirClaim::Ours);
  EXPECT_FALSE(nv::Store::inUseElsewhere());
  EXPECT_TRUE(nv::Store::saveRecord(good));
}

TEST_F(DataDirLock, AClaimClearsTemporaryFilesAKilledWriterLeft) {
  dir.write("playerData.txt.tmp-999999", "half a save");
  dir.write("playerData.txt.bak.tmp-1234", "half a backup");
  dir.write("notes.tmp-x", "not ours");
  ASSERT_EQ(nv::Store::claimDataDir(), nv::DataDirClaim::Ours);
  EXPECT_FALSE(dir.has("playerData.txt.tmp-999999"));
  EXPECT_FALSE(dir.has("playerData.txt.bak.tmp-1234"));
  EXPECT_TRUE(dir.has("notes.tmp-x"));
  EXPECT_TRUE(dir.has(nv::Store::kLockFile));
}

TEST_F(DataDirLock, AFolderThatCannotBeMadeIsNoClaimAndNoLock) {
  dir.write("blocker", "a file");
  nv::Store::setDataDir(dir.file("blocker") + "/sub");
  std::string why;
  EXPECT_EQ(nv::Store::claimDataDir(&why), nv::DataDirClaim::Unavailable);
  EXPECT_EQ(why, dir.file("blocker") + " is a file, not a folder");
  EXPECT_FALSE(nv::Store::inUseElsewhere());
}

// Without the lock (tools, tests) two processes may still save one record at once: each
// writes through its own temporary name, so neither save fails on the other's rename.
TEST_F(DataDirLock, TwoUnlockedWritersNeverShareATemporaryFile) {
  constexpr int kSaves = 300;
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  const bool isChild = child == 0;
  int failures = 0;
  nv::Record record("shared.txt");
  for (int i = 0; i < kSaves; ++i) {
    record.setNumber("writer", isChild ? 1 : 2);
    record.setNumber("i", i);
    if (!nv::Store::saveRecord(record)) ++failures;
  }
  if (isChild) ::_exit(failures == 0 ? 0 : 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(failures, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other writer failed";
  nv::OpenReport report;
  nv::Store::openRecord("shared.txt", &report);
  EXPECT_EQ(report.outcome, nv::OpenOutcome::Loaded);
}

}  // namespace
