// One value of a kind a record does not hold costs its own key, not the record: the rest is
// read as it was, and the report names what was left out. Text that is no record object at
// all is still refused whole (damaged_file_test.cpp).
#include <gtest/gtest.h>

#include "engine/store/store.h"
#include "support/temp_dir.h"

namespace {

struct OddValueCase {
  const char* label;
  const char* oddKey;
  std::string value;  // JSON of the odd key's value
};

const OddValueCase kOddValues[] = {
    {"null", "soundsOn", "null"},
    {"object_under_an_extra_key", "extra", R"({"a": {"b": [1, {"c": null}]}, "d": 2})"},
    {"bool_inside_a_number_list", "enemiesDestroyed", "[0, 0, true, 0]"},
    {"text_inside_a_bool_list", "missionCompleted", R"([false, "yes"])"},
    {"nested_list", "achievement", "[[0], [5]]"},
    {"object_inside_a_list", "achievement", R"([0, {"slot": 5}, 1])"},
    {"null_inside_a_list", "achievement", "[0, null]"},
    {"deeply_nested", "extra", std::string(5000, '[') + std::string(5000, ']')},
};

void PrintTo(const OddValueCase& c, std::ostream* os) { *os << c.label; }

class OddRecordValue : public ::testing::TestWithParam<OddValueCase> {
 protected:
  void SetUp() override { nv::Store::setDataDir(dir.path()); }
  void TearDown() override { nv::Store::setDataDir(""); }
  TempDir dir;
};

TEST_P(OddRecordValue, CostsItsOwnKeyOnly) {
  const OddValueCase& c = GetParam();
  // The odd key sits between good ones, so reading must go on after it.
  dir.write("playerData.txt", std::string(R"({"musicOn": false, ")") + c.oddKey + "\": " + c.value +
                                  R"(, "credits": 8123.5, "wpnLvl": 4, "names": ["a", "b"]})");
  nv::OpenReport report;
  nv::Record record = nv::Store::openRecord("playerData.txt", &report);

  EXPECT_EQ(report.outcome, nv::OpenOutcome::Loaded) << report.problem;
  EXPECT_FALSE(record.has(c.oddKey));
  EXPECT_EQ(record.keys(), (std::vector<std::string>{"musicOn", "credits", "wpnLvl", "names"}));
  EXPECT_EQ(record.getBool("musicOn", true), false);
  EXPECT_EQ(record.getNumber("credits"), 8123.5);
  EXPECT_EQ(record.getNumber("wpnLvl"), 4);
  ASSERT_EQ(report.dropped.size(), 1u);
  EXPECT_TRUE(report.dropped[0].starts_with(std::string(c.oddKey) + ": ")) << report.dropped[0];
  EXPECT_TRUE(report.movedAside.empty()) << "nothing damaged";
  EXPECT_EQ(report.text, dir.read("playerData.txt")) << "the bytes read, for a copy";
}

INSTANTIATE_TEST_SUITE_P(Table, OddRecordValue, ::testing::ValuesIn(kOddValues),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(RecordFromJson, AnOddValueLeavesAnEarlierGoodOneOfTheSameKeyOut) {
  std::vector<std::string> dropped;
  auto record =
      nv::Record::fromJson("r", R"({"credits": 5, "credits": null, "x": 1})", nullptr, &dropped);
  ASSERT_TRUE(record);
  EXPECT_FALSE(record->has("credits"));
  EXPECT_EQ(record->getNumber("x"), 1);
  EXPECT_EQ(dropped.size(), 1u);
}

}  // namespace
