// Two processes on one data folder: the first to claim it writes there, the second writes
// nothing at all, and a killed holder gives the folder up. Whatever stands in the folder, and
// however the folder is changed under a holder, two processes never both write there; where no
// lock can be had, nothing is written. Writers without a claim never share a temporary file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <vector>

#include "engine/store/store.h"
#include "support/ordinary_user.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Each entry of the folder with its bytes (a regular file) or what it is (anything else, which
// is never opened: a named pipe would wait).
std::map<std::string, std::string> filesIn(const std::string& path) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(path)) {
    const fs::file_status st = e.symlink_status();
    out[e.path().filename().string()] =
        fs::is_regular_file(st) ? TempDir::readPath(e.path().string())
        : fs::is_symlink(st)    ? "(a link to " + fs::read_symlink(e.path()).string() + ")"
        : fs::is_directory(st)  ? "(a folder)"
                                : "(another kind)";
  }
  return out;
}
std::map<std::string, std::string> filesIn(const TempDir& dir) { return filesIn(dir.path()); }

nv::Record recordBy(double writer) {
  nv::Record r("playerData.txt");
  r.setNumber("writer", writer);
  return r;
}

// Another copy of the game in a child process: claims the folder, then saves a record of its
// own (writer 1) each time it is asked to, until it is killed (however the test ends).
class Holder {
 public:
  explicit Holder(const std::string& dataDir) {
    int toChild[2], fromChild[2];
    EXPECT_EQ(::pipe(toChild), 0);
    EXPECT_EQ(::pipe(fromChild), 0);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(toChild[1]);
      ::close(fromChild[0]);
      // A copy of its own: what the test process holds is not this child's (a forked child
      // shares the test's open lock).
      nv::Store::setDataDir("/nonexistent");
      nv::Store::setDataDir(dataDir);
      char answer = static_cast<char>('0' + static_cast<int>(nv::Store::claimDataDir()));
      (void)!::write(fromChild[1], &answer, 1);
      for (char ask; ::read(toChild[0], &ask, 1) == 1;) {
        answer = nv::Store::saveRecord(recordBy(1)) ? 'y' : 'n';
        (void)!::write(fromChild[1], &answer, 1);
      }
      ::_exit(0);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    ask_ = toChild[1];
    answer_ = fromChild[0];
    char answer = 0;
    EXPECT_EQ(::read(answer_, &answer, 1), 1);
    claim_ = static_cast<nv::DataDirClaim>(answer - '0');
  }
  ~Holder() {
    kill();
    ::close(ask_);
    ::close(answer_);
  }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;

  // What its claim of the folder gave.
  nv::DataDirClaim claim() const { return claim_; }
  // True when its save went through.
  bool save() {
    char answer = 0;
    return ::write(ask_, "s", 1) == 1 && ::read(answer_, &answer, 1) == 1 && answer == 'y';
  }
  void kill() {
    if (pid_ > 0 && ::kill(pid_, SIGKILL) == 0) ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int ask_ = -1, answer_ = -1;
  nv::DataDirClaim claim_ = nv::DataDirClaim::Unavailable;
};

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
  Holder holder(dir.path());
  ASSERT_EQ(holder.claim(), nv::DataDirClaim::Ours);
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

  holder.kill();
  EXPECT_EQ(nv::Store::claimDataDir(), nv::DataDirClaim::Ours);
  EXPECT_FALSE(nv::Store::inUseElsewhere());
  EXPECT_TRUE(nv::Store::saveRecord(good));
}

struct OddLockNameCase {
  const char* label;
  std::function<void(const TempDir&)> place;  // puts something at the lock file's name
};

// The folder itself is locked, so nothing at the lock file's name (left by an older build, or
// put there by hand) keeps the first copy from locking it or lets the second one write.
TEST_F(DataDirLock, WhateverStandsAtTheLockFilesNameOnlyOneCopyWrites) {
  const std::string lockName = nv::Store::lockFileName();
  const OddLockNameCase cases[] = {
      {"a folder", [&](const TempDir& d) { fs::create_directory(d.file(lockName)); }},
      {"a symbolic link",
       [&](const TempDir& d) {
         d.write("elsewhere", "");
         fs::create_symlink(d.file("elsewhere"), d.file(lockName));
       }},
      {"a file the player cannot write",
       [&](const TempDir& d) {
         d.write(lockName, "");
         ::chmod(d.file(lockName).c_str(), 0444);
       }},
      {"a named pipe", [&](const TempDir& d) { ::mkfifo(d.file(lockName).c_str(), 0644); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir data;
    AsOrdinaryUser::owns(data.path());
    AsOrdinaryUser user;
    c.place(data);
    Holder first(data.path());
    ASSERT_EQ(first.claim(), nv::DataDirClaim::Ours);
    ASSERT_TRUE(first.save());
    const auto before = filesIn(data);

    nv::Store::setDataDir(data.path());
    std::string why;
    EXPECT_EQ(nv::Store::claimDataDir(&why), nv::DataDirClaim::InUse) << why;
    EXPECT_FALSE(nv::Store::saveRecord(recordBy(2)));
    EXPECT_EQ(filesIn(data), before) << "the second copy wrote nothing";
    EXPECT_TRUE(first.save()) << "the first copy saves on";
    nv::Store::setDataDir(dir.path());
  }
}

struct ChangedUnderTheHolderCase {
  const char* label;
  bool unlistable;  // the folder cannot be listed, so its lock file is locked instead
  std::function<void(const std::string& folder)> change;
};

// A second copy that finds the folder free after it was changed under the first (the folder
// moved away and made anew, the lock file removed) writes there; the first, whose lock no
// longer covers the folder at its path, claims it again before its next write and writes
// nothing once the second holds it.
std::vector<ChangedUnderTheHolderCase> changesUnderTheHolder() {
  return {
      {"the folder moved away and made anew", false,
       [](const std::string& folder) {
         fs::rename(folder, folder + "-old");
         fs::create_directory(folder);
       }},
      {"the lock file of a folder that cannot be listed removed", true,
       [](const std::string& folder) {
         ASSERT_TRUE(fs::exists(folder + "/" + nv::Store::lockFileName()));
         fs::remove(folder + "/" + nv::Store::lockFileName());
       }},
  };
}

TEST_F(DataDirLock, AHolderWhoseLockNoLongerCoversTheFolderStopsWritingThere) {
  for (const auto& c : changesUnderTheHolder()) {
    SCOPED_TRACE(c.label);
    TempDir root;
    AsOrdinaryUser::owns(root.path());
    AsOrdinaryUser user;
    const std::string folder = root.file("data");
    ASSERT_TRUE(fs::create_directory(folder));
    if (c.unlistable) ::chmod(folder.c_str(), 0300);
    Holder first(folder);
    ASSERT_EQ(first.claim(), nv::DataDirClaim::Ours);
    ASSERT_TRUE(first.save());
    c.change(folder);

    nv::Store::setDataDir(folder);
    EXPECT_EQ(nv::Store::claimDataDir(), nv::DataDirClaim::Ours) << "the folder was free";
    ASSERT_TRUE(nv::Store::saveRecord(recordBy(2)));
    EXPECT_FALSE(first.save()) << "the first copy wrote into the second's folder";
    EXPECT_EQ(nv::Store::openRecord("playerData.txt").getNumber("writer"), 2);
    EXPECT_TRUE(nv::Store::saveRecord(recordBy(2))) << "the second copy saves on";
    nv::Store::setDataDir(dir.path());
    ::chmod(folder.c_str(), 0700);
  }
}

// The same changes, with the second copy gone again (it saved and quit) before the first saves:
// the first's picture of the record is older than what the second saved, so the first writes
// nothing more there. Where no other copy saved in the meantime, the first claims the folder
// again and saves on.
TEST_F(DataDirLock, AHolderNeverSavesOverWhatAnotherCopySavedWhileItsLockDidNotCover) {
  std::vector<ChangedUnderTheHolderCase> changes = changesUnderTheHolder();
  // The first copy's save finds a file in the folder's place (and fails), and the folder is then
  // made anew: its next save claims the folder as one that could not be made before.
  Holder* holder = nullptr;
  changes.push_back({"the folder replaced by a file for a save, then made anew", false,
                     [&holder](const std::string& folder) {
                       fs::rename(folder, folder + "-old");
                       std::ofstream(folder) << "a file";
                       EXPECT_FALSE(holder->save());
                       fs::remove(folder);
                       fs::create_directory(folder);
                     }});
  for (const auto& c : changes) {
    for (const bool secondSaves : {true, false}) {
      SCOPED_TRACE(std::string(c.label) +
                   (secondSaves ? ", a second copy saved" : ", no one saved"));
      TempDir root;
      AsOrdinaryUser::owns(root.path());
      AsOrdinaryUser user;
      const std::string folder = root.file("data");
      ASSERT_TRUE(fs::create_directory(folder));
      if (c.unlistable) ::chmod(folder.c_str(), 0300);
      Holder first(folder);
      holder = &first;
      ASSERT_EQ(first.claim(), nv::DataDirClaim::Ours);
      ASSERT_TRUE(first.save());
      c.change(folder);

      if (secondSaves) {
        nv::Store::setDataDir(folder);
        ASSERT_EQ(nv::Store::claimDataDir(), nv::DataDirClaim::Ours);
        ASSERT_TRUE(nv::Store::saveRecord(recordBy(2)));
        nv::Store::setDataDir(dir.path());  // the second copy quits
        EXPECT_FALSE(first.save()) << "the first copy wrote over what the second saved";
        nv::Store::setDataDir(folder);
        EXPECT_EQ(nv::Store::openRecord("playerData.txt").getNumber("writer"), 2);
      } else {
        EXPECT_TRUE(first.save()) << "nothing of another copy stood in the way";
        EXPECT_TRUE(first.save());
        nv::Store::setDataDir(folder);
        EXPECT_EQ(nv::Store::openRecord("playerData.txt").getNumber("writer"), 1);
      }
      nv::Store::setDataDir(dir.path());
      ::chmod(folder.c_str(), 0700);
    }
  }
}

// A folder that cannot be locked at all (it cannot be listed, and a folder stands at the lock
// file's name): the claim says so, and nothing is written there, as in a folder in use.
TEST_F(DataDirLock, WhereNoLockCanBeHadNothingIsWritten) {
  TempDir root;
  AsOrdinaryUser::owns(root.path());
  const std::string folder = root.file("data");
  const std::string lockPath = folder + "/" + nv::Store::lockFileName();
  nv::Record good("playerData.txt");
  good.setNumber("credits", 4242);
  {
    AsOrdinaryUser user;
    nv::Store::setDataDir(folder);
    ASSERT_TRUE(nv::Store::saveRecord(good));  // not claimed yet: a tool's write
    ASSERT_TRUE(fs::create_directory(lockPath));
    const auto before = filesIn(folder);
    ::chmod(folder.c_str(), 0300);
    const std::string expected = "the game cannot lock " + folder + " (Permission denied), nor " +
                                 lockPath + " in it (Is a directory)";
    std::string why;
    EXPECT_EQ(nv::Store::claimDataDir(&why), nv::DataDirClaim::NoLock);
    EXPECT_EQ(why, expected);
    EXPECT_FALSE(nv::Store::inUseElsewhere());
    EXPECT_EQ(nv::Store::openRecord("playerData.txt"), good) << "reading goes on";
    EXPECT_FALSE(nv::Store::saveRecord(recordBy(2), &why));
    EXPECT_EQ(why, expected);
    EXPECT_FALSE(nv::Store::keepCopy("playerData.txt", "bytes"));
    ::chmod(folder.c_str(), 0700);
    EXPECT_EQ(filesIn(folder), before) << "nothing in the folder changed";
  }
}

TEST_F(DataDirLock, AClaimClearsTemporaryFilesAKilledWriterLeft) {
  dir.write("playerData.txt.tmp-999999", "half a save");
  dir.write("playerData.txt.bak.tmp-1234", "half a backup");
  dir.write("notes.tmp-x", "not ours");
  ASSERT_EQ(nv::Store::claimDataDir(), nv::DataDirClaim::Ours);
  EXPECT_FALSE(dir.has("playerData.txt.tmp-999999"));
  EXPECT_FALSE(dir.has("playerData.txt.bak.tmp-1234"));
  EXPECT_TRUE(dir.has("notes.tmp-x"));
  EXPECT_FALSE(dir.has(nv::Store::lockFileName())) << "the folder itself is locked";
}

TEST_F(DataDirLock, AFolderThatCannotBeMadeIsNoClaimAndNoLock) {
  dir.write("blocker", "a file");
  nv::Store::setDataDir(dir.file("blocker") + "/sub");
  std::string why;
  EXPECT_EQ(nv::Store::claimDataDir(&why), nv::DataDirClaim::Unavailable);
  EXPECT_EQ(why, dir.file("blocker") + " is a file, not a folder");
  EXPECT_FALSE(nv::Store::inUseElsewhere());
}

// A folder that could not be made at the claim is claimed by the first write that can make it,
// so that a copy started meanwhile never shares it unawares.
TEST_F(DataDirLock, AFolderMadeLaterIsLockedByTheFirstWriteThere) {
  dir.write("blocker", "a file");
  const std::string folder = dir.file("blocker") + "/sub";
  nv::Store::setDataDir(folder);
  ASSERT_EQ(nv::Store::claimDataDir(), nv::DataDirClaim::Unavailable);
  std::string why;
  EXPECT_FALSE(nv::Store::saveRecord(recordBy(2), &why));
  EXPECT_EQ(why, dir.file("blocker") + " is a file, not a folder");

  fs::remove(dir.file("blocker"));
  ASSERT_TRUE(nv::Store::saveRecord(recordBy(2)));
  Holder second(folder);
  EXPECT_EQ(second.claim(), nv::DataDirClaim::InUse);
  EXPECT_FALSE(second.save());
  EXPECT_EQ(nv::Store::openRecord("playerData.txt").getNumber("writer"), 2);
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
