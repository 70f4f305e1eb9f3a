// One value of a kind a record does not hold costs its own key, not the record, and one odd
// element of a list costs that element, not the list: the rest is read as it was, and the
// report names what was left out. Text that is no record object at all is still refused whole
// (damaged_file_test.cpp).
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
    {"no_element_a_list_can_hold", "achievement", "[[0], [5], null]"},
    {"deeply_nested", "extra", std::string(5000, '[') + std::string(5000, ']')},
};

void PrintTo(const OddValueCase& c, std::ostream* os) { *os << c.label; }

// A record folder of the test's own.
template <class Case>
class InDataDir : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { nv::Store::setDataDir(dir.path()); }
  void TearDown() override { nv::Store::setDataDir(""); }
  TempDir dir;
};

using OddRecordValue = InDataDir<OddValueCase>;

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

struct OddElementCase {
  const char* label;
  const char* key;
  std::string value;  // JSON of the list
  nv::Value kept;     // what the record holds: the odd elements as the kind's empty value
  std::vector<size_t> holes;
};

const OddElementCase kOddElements[] = {
    {"bool_inside_a_number_list",
     "enemiesDestroyed",
     "[0, 7, true, 9]",
     nv::NumberList{0, 7, 0, 9},
     {2}},
    {"text_inside_a_bool_list",
     "missionCompleted",
     R"([true, "yes"])",
     nv::BoolList{true, false},
     {1}},
    {"object_inside_a_list", "achievement", R"([3, {"slot": 5}, 1])", nv::NumberList{3, 0, 1}, {1}},
    {"list_inside_a_list", "achievement", "[3, [2, [1]], 1]", nv::NumberList{3, 0, 1}, {1}},
    {"null_inside_a_list", "achievement", "[4, null, null, 6]", nv::NumberList{4, 0, 0, 6}, {1, 2}},
    {"most_elements_give_the_kind", "achievement", "[true, 3, 4]", nv::NumberList{0, 3, 4}, {0}},
    {"null_inside_a_text_list", "titles", R"(["a", null, "c"])", nv::StringList{"a", "", "c"}, {1}},
};

void PrintTo(const OddElementCase& c, std::ostream* os) { *os << c.label; }

using OddListElement = InDataDir<OddElementCase>;

TEST_P(OddListElement, CostsThatElementOnly) {
  const OddElementCase& c = GetParam();
  dir.write("playerData.txt", std::string(R"({"musicOn": false, ")") + c.key + "\": " + c.value +
                                  R"(, "credits": 8123.5})");
  nv::OpenReport report;
  nv::Record record = nv::Store::openRecord("playerData.txt", &report);

  EXPECT_EQ(report.outcome, nv::OpenOutcome::Loaded) << report.problem;
  ASSERT_TRUE(record.has(c.key)) << "the list is kept";
  EXPECT_EQ(*record.find(c.key), c.kept);
  EXPECT_EQ(record.getNumber("credits"), 8123.5);
  std::vector<nv::ListHole> holes;
  for (size_t i : c.holes) holes.push_back({c.key, i});
  EXPECT_EQ(report.holes, holes);
  ASSERT_EQ(report.dropped.size(), c.holes.size());
  for (size_t i = 0; i < c.holes.size(); ++i)
    EXPECT_TRUE(report.dropped[i].starts_with(std::string(c.key) + "[" +
                                              std::to_string(c.holes[i]) + "]: "))
        << report.dropped[i];
}

INSTANTIATE_TEST_SUITE_P(Table, OddListElement, ::testing::ValuesIn(kOddElements),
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
