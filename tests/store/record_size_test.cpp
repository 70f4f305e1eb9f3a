// The largest record a save writes is always read back: the save refuses anything bigger and
// leaves the files as they were, and reading takes files well beyond that size (one an older
// build wrote a little over it, say).
#include <gtest/gtest.h>

#include "engine/store/file_io.h"
#include "engine/store/store.h"
#include "support/temp_dir.h"

namespace {

constexpr const char* kName = "playerData.txt";

// A record whose text is exactly `bytes` long.
nv::Record recordOfSize(size_t bytes) {
  nv::Record record(kName);
  record.setNumber("credits", 5);
  record.setString("pad", "");
  const size_t frame = record.toJson()->size();
  record.setString("pad", std::string(bytes - frame, 'x'));
  EXPECT_EQ(record.toJson()->size(), bytes);
  return record;
}

class RecordSize : public ::testing::Test {
 protected:
  void SetUp() override { nv::Store::setDataDir(dir.path()); }
  void TearDown() override { nv::Store::setDataDir(""); }
  TempDir dir;
};

TEST_F(RecordSize, TheLargestRecordASaveWritesIsReadBack) {
  const nv::Record largest = recordOfSize(nv::Store::kMaxRecordBytes);
  ASSERT_TRUE(nv::Store::saveRecord(largest));
  nv::OpenReport report;
  EXPECT_EQ(nv::Store::openRecord(kName, &report), largest);
  EXPECT_EQ(report.outcome, nv::OpenOutcome::Loaded) << report.problem;
}

TEST_F(RecordSize, ASaveOfABiggerRecordIsRefusedAndChangesNothing) {
  nv::Record small(kName);
  small.setNumber("credits", 31337);
  ASSERT_TRUE(nv::Store::saveRecord(small));
  ASSERT_TRUE(nv::Store::saveRecord(small));
  const std::string record = dir.read(kName), backup = dir.read(std::string(kName) + ".bak");

  std::string why;
  EXPECT_FALSE(nv::Store::saveRecord(recordOfSize(nv::Store::kMaxRecordBytes + 1), &why));
  EXPECT_NE(why.find(std::to_string(nv::Store::kMaxRecordBytes + 1) + " bytes"), std::string::npos)
      << why;
  EXPECT_EQ(dir.read(kName), record);
  EXPECT_EQ(dir.read(std::string(kName) + ".bak"), backup);
  EXPECT_EQ(nv::Store::openRecord(kName).getNumber("credits"), 31337);
}

// Files beyond what a save writes, up to the reader's own limit, still read: a record an
// older build let grow past the save's limit (4 194 673 bytes) is not taken for damage.
TEST_F(RecordSize, ARecordBeyondTheSaveLimitStillReads) {
  for (size_t bytes : {size_t{4194673}, nv::file_io::kMaxFileBytes}) {
    SCOPED_TRACE(bytes);
    dir.write(kName, *recordOfSize(bytes).toJson());
    nv::OpenReport report;
    EXPECT_EQ(nv::Store::openRecord(kName, &report).getNumber("credits"), 5);
    EXPECT_EQ(report.outcome, nv::OpenOutcome::Loaded) << report.problem;
  }
}

}  // namespace
