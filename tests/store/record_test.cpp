// Record values survive a save and an open exactly, in order, whatever their kind.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/store/store.h"
#include "support/temp_dir.h"

namespace {

// Points the store at a fresh temporary folder for each test and sends records through a real save
// and open. gtest builds a new fixture object per test, so no file is left over from an earlier
// one. The record's own name serves as the file name, which lets a test look at the raw bytes
// through dir as well as at the reopened record.
class RecordRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override { nv::Store::setDataDir(dir.path()); }
  void TearDown() override { nv::Store::setDataDir(""); }

  nv::Record saveAndReopen(const nv::Record& record) {
    // The checks here are EXPECT because ASSERT needs a void function; after a failure the caller
    // goes on with whatever openRecord returned.
    EXPECT_TRUE(nv::Store::saveRecord(record));
    nv::OpenReport report;
    nv::Record back = nv::Store::openRecord(record.name(), &report);
    EXPECT_EQ(report.outcome, nv::OpenOutcome::Loaded) << report.problem;
    return back;
  }

  TempDir dir;
};

TEST_F(RecordRoundTrip, FractionsKeepEveryDigit) {
  // 0.1 + 0.2 is 0.30000000000000004 and needs 17 significant digits to come back.
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the list already starts with
  // ...992.
  const double values[] = {
      7070.7,  0.1 + 0.2, 25 + 0.2 * 37,      1.0 / 3.0,
      -1e-300, 1e300,     9007199254740993.0, std::numeric_limits<double>::denorm_min(),
      7000};
  nv::Record record("numbers.txt");
  for (double v : values) record.numbers("list").push_back(v);
  record.setNumber("credits", 7070.7);
  nv::Record back = saveAndReopen(record);
  EXPECT_EQ(back, record);
  EXPECT_EQ(back.getNumber("credits"), 7070.7);
  // Equality after reopening would pass for any spelling that parses to the same double, so this
  // looks for the short one in the file itself.
  EXPECT_NE(dir.read("numbers.txt").find("7070.7"), std::string::npos) << "written as typed";
}

TEST_F(RecordRoundTrip, PlayerRecordShapeComesBackInOrder) {
  nv::Record record("playerData.txt");
  record.setBool("musicOn", true);
  record.setBool("soundsOn", false);
  record.setNumber("wpnLvl", 1);
  record.numbers("enemiesDestroyed").assign(120, 0);
  record.numbers("achievement").assign(60, 0);
  record.numbers("achievement")[49] = 5;
  record.numbers("achievement")[21] = 1234.4;
  record.bools("missionCompleted").assign(200, false);
  record.bools("missionCompleted")[3] = true;
  record.strings("names") = {"ÄÖÜ", "quote \" and \\ slash", ""};
  record.setString("empty", "");
  // The lookup alone adds the list, so an empty one goes through the file too.
  record.numbers("nothingYet");
  record.setNumber("credits", 7000);

  nv::Record back = saveAndReopen(record);
  EXPECT_EQ(back, record);
  EXPECT_EQ(back.keys(), record.keys());
  EXPECT_TRUE(back.bools("missionCompleted")[3]);
  // The fallback is the opposite of the stored value: a lost key would read as true and fail.
  EXPECT_FALSE(back.getBool("soundsOn", true));
}

TEST_F(RecordRoundTrip, RewritingAKeyKeepsItsPlace) {
  nv::Record record("order.txt");
  record.setNumber("a", 1);
  record.setNumber("b", 2);
  record.setString("a", "now text");
  EXPECT_EQ(record.keys(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(record.getNumber("a", -1), -1) << "a read of the wrong kind gives the fallback";
  EXPECT_EQ(record.getString("a"), "now text");
}

TEST(RecordLists, AnEmptyListTakesWhicheverKindIsAskedFor) {
  auto record = nv::Record::fromJson("r", R"({"flags": []})");
  ASSERT_TRUE(record);
  // [] has no element to fix its kind. This first request makes it a bool list, and the next one
  // must find the same list with its new element.
  record->bools("flags").push_back(true);
  EXPECT_EQ(record->bools("flags").size(), 1u);
}

TEST(RecordLists, AListReferenceSurvivesNewKeys) {
  nv::Record record("r");
  nv::NumberList& achievement = record.numbers("achievement");
  // A hundred insertions make a growing container move its entries; the reference taken before
  // them must still reach the stored list.
  for (int i = 0; i < 100; ++i) record.setNumber("key" + std::to_string(i), i);
  achievement.push_back(5);
  EXPECT_EQ(record.numbers("achievement"), nv::NumberList{5});
}

TEST(RecordLists, AskingForAnotherKindGivesAnEmptyListInstead) {
  auto record = nv::Record::fromJson("r", R"({"slots": [true, false]})");
  ASSERT_TRUE(record);
  EXPECT_TRUE(record->numbers("slots").empty());
}

TEST_F(RecordRoundTrip, NumbersJsonCannotHoldAreRefusedAndTheFileStays) {
  nv::Record record("score.txt");
  record.setNumber("credits", 10);
  ASSERT_TRUE(nv::Store::saveRecord(record));
  const std::string before = dir.read("score.txt");

  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
    record.numbers("achievement").assign(3, bad);
    EXPECT_FALSE(nv::Store::saveRecord(record));
    // The refusal has to come before the old file is touched: a save that truncated first would
    // lose the credits.
    EXPECT_EQ(dir.read("score.txt"), before);
  }
}

TEST_F(RecordRoundTrip, TextThatIsNotUtf8IsRefused) {
  nv::Record record("text.txt");
  // The bytes FF and FE occur nowhere in valid UTF-8.
  record.setString("name", "\xff\xfe");
  EXPECT_FALSE(nv::Store::saveRecord(record));
  EXPECT_FALSE(dir.has("text.txt"));
}

}  // namespace
