// A damaged record file is never loaded half-way, never crashes the open, and never costs
// the player the last good copy: the backup is read when there is one, and the damaged bytes
// are kept under a new name either way.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/store/store.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Puts broken, missing and blocked files in the way of the record store and checks what opening
// and saving make of them. Opening reports an outcome, a problem text and the paths of files it
// moved aside; saving turns the previous good record into the backup. The table of damaged
// contents runs twice, once with a good backup beside it and once without. The remaining tests
// cover single situations, such as a blocked folder or a backup that is damaged too.
struct DamagedCase {
  const char* label;
  std::string bytes;
};

const DamagedCase kDamaged[] = {
    {"empty", ""},
    {"truncated", R"({"credits": 7070.7, "achievement": [0, 0, 5)"},
    {"truncated_in_key", R"({"cred)"},
    {"not_json", "credits = 7000\nmusicOn = true\n"},
    {"top_level_list", "[7000, true]"},
    {"top_level_number", "7000"},
    {"two_objects", R"({"credits": 1}{"credits": 2})"},
    {"binary", std::string("\x00\xff\x13\x37{\x00}\x80", 8)},
    {"number_overflow", R"({"credits": 1e999})"},
};

// GoogleTest finds this by its name and uses it in messages, which then show the label instead of
// the raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.label; }

class DamagedRecordFile : public ::testing::TestWithParam<DamagedCase> {
 protected:
  void SetUp() override { nv::Store::setDataDir(dir.path()); }
  void TearDown() override { nv::Store::setDataDir(""); }

  // Builds an equal record on every call, so a test can save one and later compare the recovered
  // record with another.
  static nv::Record goodRecord() {
    nv::Record record("playerData.txt");
    record.setNumber("credits", 8123.5);
    record.bools("missionCompleted").assign(200, false);
    return record;
  }

  TempDir dir;
};

TEST_P(DamagedRecordFile, FallsBackToTheBackupAndKeepsTheDamagedBytes) {
  ASSERT_TRUE(nv::Store::saveRecord(goodRecord()));
  ASSERT_TRUE(nv::Store::saveRecord(goodRecord()));  // the second save makes the backup
  ASSERT_TRUE(dir.has("playerData.txt.bak"));
  // Written past the store, so only the record is damaged and the backup stays good.
  dir.write("playerData.txt", GetParam().bytes);

  nv::OpenReport report;
  nv::Record record = nv::Store::openRecord("playerData.txt", &report);

  EXPECT_EQ(report.outcome, nv::OpenOutcome::RecoveredFromBackup);
  EXPECT_FALSE(report.problem.empty());
  EXPECT_EQ(record, goodRecord());
  EXPECT_TRUE(dir.has("playerData.txt.bak"));
  // Just the damaged file is moved; the backup that was read stays under its own name.
  ASSERT_EQ(report.movedAside.size(), 1u);
  EXPECT_EQ(TempDir::readPath(report.movedAside[0]), GetParam().bytes);

  // Saving what was recovered leaves the good backup in place.
  ASSERT_TRUE(nv::Store::saveRecord(record));
  EXPECT_EQ(nv::Record::fromJson("b", dir.read("playerData.txt.bak")).has_value(), true);
}

TEST_P(DamagedRecordFile, WithoutABackupStartsEmptyAndKeepsTheDamagedBytes) {
  dir.write("playerData.txt", GetParam().bytes);

  nv::OpenReport report;
  nv::Record record = nv::Store::openRecord("playerData.txt", &report);

  // Damaged rather than Fresh, although both give an empty record: the caller can tell a loss from
  // a first start.
  EXPECT_EQ(report.outcome, nv::OpenOutcome::Damaged);
  EXPECT_EQ(record.size(), 0u);
  EXPECT_FALSE(dir.has("playerData.txt"));
  ASSERT_EQ(report.movedAside.size(), 1u);
  EXPECT_EQ(TempDir::readPath(report.movedAside[0]), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedRecordFile, ::testing::ValuesIn(kDamaged),
                         [](const auto& info) { return std::string(info.param.label); });

class RecordFiles : public ::testing::Test {
 protected:
  void SetUp() override { nv::Store::setDataDir(dir.path()); }
  void TearDown() override { nv::Store::setDataDir(""); }
  TempDir dir;
};

TEST_F(RecordFiles, NoFileAtAllIsAFreshEmptyRecord) {
  nv::OpenReport report;
  EXPECT_EQ(nv::Store::openRecord("playerData.txt", &report).size(), 0u);
  EXPECT_EQ(report.outcome, nv::OpenOutcome::Fresh);
  EXPECT_TRUE(report.movedAside.empty());
}

// Saves never leave the record file missing, so a missing one is a start from scratch. What its
// backup holds is not in the new record, and the second save would replace it: it is kept under
// a name of its own first (a rename, so there is one copy, never two), and no save touches it.
TEST_F(RecordFiles, AMissingRecordWithABackupIsFreshAndTheBackupIsKept) {
  const std::string old = R"({"credits": 42.5})";
  dir.write("playerData.txt.bak", old);
  nv::OpenReport report;
  EXPECT_EQ(nv::Store::openRecord("playerData.txt", &report).size(), 0u);
  EXPECT_EQ(report.outcome, nv::OpenOutcome::Fresh);
  EXPECT_TRUE(report.movedAside.empty());
  ASSERT_TRUE(report.backupKeptAs.starts_with(dir.file("playerData.txt.damaged-")))
      << report.backupKeptAs;
  EXPECT_EQ(TempDir::readPath(report.backupKeptAs), old);

  nv::Record fresh("playerData.txt");
  fresh.setNumber("credits", 7000);
  ASSERT_TRUE(nv::Store::saveRecord(fresh));
  ASSERT_TRUE(nv::Store::saveRecord(fresh));
  EXPECT_EQ(nv::Record::fromJson("b", dir.read("playerData.txt.bak"))->getNumber("credits"), 7000);
  EXPECT_EQ(TempDir::readPath(report.backupKeptAs), old) << "no save reached the kept copy";
  nv::OpenReport again;
  nv::Store::openRecord("playerData.txt", &again);
  EXPECT_TRUE(again.backupKeptAs.empty()) << "kept once";
}

// A backup that holds nothing is not worth a copy; it is replaced as any backup is.
TEST_F(RecordFiles, AMissingRecordWithAnEmptyBackupKeepsNoCopy) {
  dir.write("playerData.txt.bak", "{}");
  nv::OpenReport report;
  nv::Store::openRecord("playerData.txt", &report);
  EXPECT_EQ(report.outcome, nv::OpenOutcome::Fresh);
  EXPECT_TRUE(report.backupKeptAs.empty());
  EXPECT_TRUE(dir.has("playerData.txt.bak"));
}

// A backup that does not read is damaged, whatever the record beside it: it is moved aside, so
// that the next save makes a new one (a folder there would stop every backup).
TEST_F(RecordFiles, ADamagedBackupIsMovedAsideAndBackupsGoOn) {
  struct Case {
    const char* label;
    bool recordThere;
    std::function<void(const TempDir&)> spoil;
    bool holdsAFile = false;  // the spoilt backup is a folder with a file "mine" in it
  };
  const Case cases[] = {
      {"a folder beside a good record", true,
       [](const TempDir& d) {
         fs::create_directory(d.file("playerData.txt.bak"));
         d.write("playerData.txt.bak/mine", "kept");
       },
       true},
      {"cut short beside a good record", true,
       [](const TempDir& d) { d.write("playerData.txt.bak", R"({"credits": 4)"); }},
      {"a folder beside no record", false,
       [](const TempDir& d) { fs::create_directory(d.file("playerData.txt.bak")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir d;
    nv::Store::setDataDir(d.path());
    if (c.recordThere) d.write("playerData.txt", R"({"credits": 99})");
    c.spoil(d);
    nv::OpenReport report;
    nv::Record record = nv::Store::openRecord("playerData.txt", &report);
    EXPECT_EQ(record.getNumber("credits"), c.recordThere ? 99 : 0);
    ASSERT_EQ(report.movedAside.size(), 1u);
    EXPECT_TRUE(report.movedAside[0].starts_with(d.file("playerData.txt.bak.damaged-")))
        << report.movedAside[0];
    EXPECT_NE(report.problem.find("playerData.txt.bak"), std::string::npos) << report.problem;
    if (c.holdsAFile) {
      EXPECT_EQ(TempDir::readPath(report.movedAside[0] + "/mine"), "kept") << "moved whole";
    }
    record.setNumber("credits", 100);
    ASSERT_TRUE(nv::Store::saveRecord(record));
    ASSERT_TRUE(nv::Store::saveRecord(record));
    ASSERT_TRUE(fs::is_regular_file(d.file("playerData.txt.bak")));
    EXPECT_EQ(nv::Record::fromJson("b", d.read("playerData.txt.bak"))->getNumber("credits"), 100);
  }
  nv::Store::setDataDir(dir.path());
}

// A folder that turns up where the backup should be while the game runs is moved aside by the
// next save, which then makes its backup as usual.
TEST_F(RecordFiles, ASaveMovesAFolderAtTheBackupAside) {
  nv::Record record("playerData.txt");
  record.setNumber("credits", 1);
  ASSERT_TRUE(nv::Store::saveRecord(record));
  fs::create_directory(dir.file("playerData.txt.bak"));
  record.setNumber("credits", 2);
  ASSERT_TRUE(nv::Store::saveRecord(record));
  ASSERT_TRUE(fs::is_regular_file(dir.file("playerData.txt.bak")));
  EXPECT_EQ(nv::Record::fromJson("b", dir.read("playerData.txt.bak"))->getNumber("credits"), 1);
  size_t asideFolders = 0;
  for (const auto& e : fs::directory_iterator(dir.path()))
    if (e.is_directory() && e.path().filename().string().starts_with("playerData.txt.bak.damaged-"))
      ++asideFolders;
  EXPECT_EQ(asideFolders, 1u);
}

// A data folder that cannot exist because a file stands where one of its folders should be:
// nothing to read and nothing damaged; a save fails and says which file is in the way.
TEST_F(RecordFiles, AFolderBlockedByAFileIsFreshAndItsSaveSaysWhy) {
  dir.write("blocker", "mine");
  // Replaces the folder chosen in SetUp by one two levels below a plain file.
  nv::Store::setDataDir(dir.file("blocker") + "/deeper/nova-vanguard");
  nv::OpenReport report;
  EXPECT_EQ(nv::Store::openRecord("playerData.txt", &report).size(), 0u);
  EXPECT_EQ(report.outcome, nv::OpenOutcome::Fresh);
  EXPECT_TRUE(report.problem.empty()) << report.problem;
  EXPECT_TRUE(report.movedAside.empty());

  nv::Record record("playerData.txt");
  record.setNumber("credits", 1);
  std::string why;
  EXPECT_FALSE(nv::Store::saveRecord(record, &why));
  // The message names the file in the way, not the full folder path that could not be made.
  EXPECT_EQ(why, dir.file("blocker") + " is a file, not a folder");
  EXPECT_EQ(dir.read("blocker"), "mine");
}

TEST_F(RecordFiles, BothDamagedKeepsBothAndStartsEmpty) {
  dir.write("playerData.txt", "{");
  // Readable JSON, but a list and not an object, so it is no more use as a backup than the broken
  // record.
  dir.write("playerData.txt.bak", "[]");
  nv::OpenReport report;
  EXPECT_EQ(nv::Store::openRecord("playerData.txt", &report).size(), 0u);
  EXPECT_EQ(report.outcome, nv::OpenOutcome::Damaged);
  ASSERT_EQ(report.movedAside.size(), 2u);
  // The record comes first in the list and the backup second.
  EXPECT_EQ(TempDir::readPath(report.movedAside[0]), "{");
  EXPECT_EQ(TempDir::readPath(report.movedAside[1]), "[]");
}

TEST_F(RecordFiles, RepeatedDamageNeverOverwritesAnEarlierDamagedCopy) {
  dir.write("playerData.txt", "first");
  // Separate reports, so that the two paths can be compared. Both copies come from the same file
  // name, and the second needs a new one to leave the first intact.
  nv::OpenReport first, second;
  nv::Store::openRecord("playerData.txt", &first);
  dir.write("playerData.txt", "second");
  nv::Store::openRecord("playerData.txt", &second);
  ASSERT_EQ(first.movedAside.size(), 1u);
  ASSERT_EQ(second.movedAside.size(), 1u);
  EXPECT_NE(first.movedAside[0], second.movedAside[0]);
  EXPECT_EQ(TempDir::readPath(first.movedAside[0]), "first");
  EXPECT_EQ(TempDir::readPath(second.movedAside[0]), "second");
}

TEST_F(RecordFiles, ADamagedFileIsNeverMadeTheBackup) {
  nv::Record record("playerData.txt");
  record.setNumber("credits", 1);
  ASSERT_TRUE(nv::Store::saveRecord(record));
  ASSERT_TRUE(nv::Store::saveRecord(record));
  // At this point the record and its backup both hold 1. If the next save passed the record on
  // unchecked, this text would replace the last good copy.
  dir.write("playerData.txt", "garbage written by something else");
  record.setNumber("credits", 2);
  ASSERT_TRUE(nv::Store::saveRecord(record));
  EXPECT_EQ(nv::Record::fromJson("b", dir.read("playerData.txt.bak"))->getNumber("credits"), 1);
}

TEST_F(RecordFiles, EachSaveKeepsThePreviousOneAsTheBackup) {
  nv::Record record("playerData.txt");
  for (double credits : {1.0, 2.0, 3.0}) {
    record.setNumber("credits", credits);
    ASSERT_TRUE(nv::Store::saveRecord(record));
  }
  EXPECT_EQ(nv::Record::fromJson("b", dir.read("playerData.txt.bak"))->getNumber("credits"), 2);
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
        << entry.path() << " left behind";
}

TEST_F(RecordFiles, ASaveThatCannotWriteSaysSoAndChangesNothing) {
  dir.write("blocker", "a file where the data folder should be");
  nv::Store::setDataDir(dir.file("blocker") + "/sub");
  nv::Record record("playerData.txt");
  record.setNumber("credits", 1);
  // Called without a place for the reason: failure is reported by the return value alone.
  EXPECT_FALSE(nv::Store::saveRecord(record));
  EXPECT_EQ(dir.read("blocker"), "a file where the data folder should be");
}

TEST_F(RecordFiles, TheDataFolderIsMadeOnTheFirstSave) {
  nv::Store::setDataDir(dir.file("a/b/c"));
  // Even a record without any values creates the folders and the file.
  ASSERT_TRUE(nv::Store::saveRecord(nv::Record("playerData.txt")));
  EXPECT_TRUE(dir.has("a/b/c/playerData.txt"));
}

TEST(StoreDataDir, FollowsXdgThenHomeUnlessSet) {
  // Copied into strings before anything is changed, because setenv and unsetenv may invalidate the
  // pointers getenv returns.
  std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  // An empty folder name hands the choice back to the environment, which the checks below depend
  // on.
  nv::Store::setDataDir("");
  ::setenv("XDG_DATA_HOME", "/x/data", 1);
  ::setenv("HOME", "/h", 1);
  EXPECT_EQ(nv::Store::dataDir(), "/x/data/nova-vanguard");
  ::unsetenv("XDG_DATA_HOME");
  // With XDG_DATA_HOME gone the path is built from HOME, with .local/share in between.
  EXPECT_EQ(nv::Store::dataDir(), "/h/.local/share/nova-vanguard");
  // The slash at the end must not be doubled when a file name is added.
  nv::Store::setDataDir("/chosen/");
  EXPECT_EQ(nv::Store::pathOf("playerData.txt"), "/chosen/playerData.txt");
  nv::Store::setDataDir("");
  // Removes the variable instead of setting it to an empty text, so that later tests find it unset
  // as before.
  if (oldXdg.empty())
    ::unsetenv("XDG_DATA_HOME");
  else
    ::setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
  ::setenv("HOME", oldHome.c_str(), 1);
}

}  // namespace
