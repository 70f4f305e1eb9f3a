// A record path that is not a plain file (a named pipe, a link to an endless device, a folder,
// a file far larger than any record) neither hangs nor exhausts the open: it is a damaged
// record, kept where it can be, and the backup's progress is read when there is one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "engine/store/file_io.h"
#include "engine/store/store.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kName = "playerData.txt";

struct OddCase {
  const char* label;
  std::function<void(const TempDir&)> make;  // puts the odd entry at the record's path
};

const OddCase kOdd[] = {
    {
        "named_pipe",
        [](const TempDir& d) { ASSERT_EQ(::mkfifo(d.file(kName).c_str(), 0644), 0); },
    },
    {"link_to_dev_zero", [](const TempDir& d) { fs::create_symlink("/dev/zero", d.file(kName)); }},
    {"link_to_dev_urandom",
     [](const TempDir& d) { fs::create_symlink("/dev/urandom", d.file(kName)); }},
    {"folder", [](const TempDir& d) { fs::create_directory(d.file(kName)); }},
    {"larger_than_any_record",
     [](const TempDir& d) {
       d.write(kName,
               R"({"credits": 1, "pad": ")" + std::string(nv::file_io::kMaxFileBytes, 'x') + "\"}");
     }},
};

void PrintTo(const OddCase& c, std::ostream* os) { *os << c.label; }

nv::Record progress() {
  nv::Record record(kName);
  record.setNumber("credits", 31337.25);
  return record;
}

// Runs `check` in a child process that is stopped after 10 s and may not grow past 1 GiB, so
// an open that blocks or reads without end fails the test instead of hanging the machine.
// The child's exit code is check's; a signal (the alarm, an abort on memory) is a failure too.
int runBounded(const std::function<int()>& check) {
  std::fflush(stdout);
  pid_t child = ::fork();
  if (child == 0) {
#ifndef __SANITIZE_ADDRESS__
    rlimit limit{1u << 30, 1u << 30};
    ::setrlimit(RLIMIT_AS, &limit);
#endif
    ::alarm(10);
    ::_exit(check());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) return 100 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

class OddRecordPath : public ::testing::TestWithParam<OddCase> {
 protected:
  void SetUp() override { nv::Store::setDataDir(dir.path()); }
  void TearDown() override { nv::Store::setDataDir(""); }

  // 0 when the open gave this outcome and this record and kept the odd entry aside.
  int openAndCheck(nv::OpenOutcome expected, const nv::Record& expectedRecord) {
    return runBounded([&] {
      nv::OpenReport report;
      nv::Record record = nv::Store::openRecord(kName, &report);
      if (report.outcome != expected) return 1;
      if (record != expectedRecord) return 2;
      if (report.problem.empty()) return 3;
      if (report.movedAside.empty()) return 4;
      return 0;
    });
  }

  TempDir dir;
};

TEST_P(OddRecordPath, WithABackupTheBackupIsReadAndTheEntryKept) {
  ASSERT_TRUE(nv::Store::saveRecord(progress()));
  ASSERT_TRUE(nv::Store::saveRecord(progress()));
  fs::remove(dir.file(kName));
  GetParam().make(dir);

  ASSERT_EQ(openAndCheck(nv::OpenOutcome::RecoveredFromBackup, progress()), 0)
      << "1 outcome, 2 record, 3 no problem told, 4 not kept, 1xx killed by signal xx";
  // The child restored a plain record file in the entry's place.
  EXPECT_TRUE(nv::file_io::isRegularFile(dir.file(kName)));
  EXPECT_EQ(nv::Store::openRecord(kName), progress());
}

TEST_P(OddRecordPath, WithoutABackupItIsADamagedRecord) {
  GetParam().make(dir);
  ASSERT_EQ(openAndCheck(nv::OpenOutcome::Damaged, nv::Record(kName)), 0)
      << "1 outcome, 2 record, 3 no problem told, 4 not kept, 1xx killed by signal xx";
  // Kept aside, out of the way of the first save.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir.file(kName))));
  EXPECT_TRUE(nv::Store::saveRecord(progress()));
}

INSTANTIATE_TEST_SUITE_P(Table, OddRecordPath, ::testing::ValuesIn(kOdd),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
