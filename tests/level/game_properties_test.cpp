// The game properties a mission's level gives its rocks, enemies and boss: values the play scene
// cannot act on refuse the level with one line naming the file, the object and the field, and
// nothing is built; every value the rules allow still loads.
#include <functional>

#include "engine/display/display.h"
#include "engine/physics/physics.h"
#include "game/levels/create_level.h"
#include "level/level_fixture.h"
#include "level/read_level.h"

namespace {

// Gives a reference into the level, so writing to it changes the text dumped later. The non-const
// operator[] adds a missing key as null, which lets a case put a property where there was none.
// Layer and index count from 0, as in the error lines: 4, 0 is layers[4].objects[0].
Json& props(Json& level, size_t layer, size_t index) {
  return level["layers"][layer]["objects"][index]["properties"];
}
Json& enemyProps(Json& level) { return props(level, 4, 0); }  // img_2, code "105"
Json& bossProps(Json& level) { return props(level, 5, 0); }

// Sets both fields to one text because a level is refused when HP differs from cHP. A case about
// the text itself then fails on cHP, which is checked first, and not on the difference.
void setHitPoints(Json& p, const std::string& hp) {
  p["cHP"] = hp;
  p["HP"] = hp;
}

// A rock the rules accept, for the rocks layer that the fixture leaves empty. It borrows the
// enemy's asset, which the fixture already defines, and has no shooting, since a rock needs no
// code. The hit points are strings because property values must be text.
Json rock() {
  Json o = objectRecord("img_126", "enemy_png", 3490, 647);
  o["properties"] = {{"cHP", "40"}, {"HP", "40"}, {"tojest", "rock"}};
  return o;
}

// One broken value and the line it must give. The table holds functions instead of finished
// levels, so each test starts from a fresh fixture and carries only its own change.
struct PropertyCase {
  // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
  // digits or underscores.
  const char* label;
  // Gets the whole level with the rock already added, so it can change or erase a field in
  // whichever layer it needs.
  std::function<void(Json&)> change;
  const char* error;  // the whole line, after "levels/level3.json: "
  // GoogleTest finds this function by its name and argument type. Without it a failed case would
  // show the bytes of the struct.
  friend void PrintTo(const PropertyCase& c, std::ostream* os) { *os << c.label; }
};

// Resets physics before each case, because the test expects 0 bodies and not merely an unchanged
// count.
class BadProperties : public ::testing::TestWithParam<PropertyCase> {
 protected:
  void SetUp() override { nv::physics::reset(); }
};

// Takes one change through fixture, file and createLevel. The error is compared whole, so a case
// must break one rule or rely on which is checked first: HP "1e308" is refused for how it is
// written, before it is compared with cHP "220". Codes are matched as text, so "0211" is refused
// although it reads as 211. Hit points may have a fraction, so "100000.5" is refused for its size
// and not its form.
TEST_P(BadProperties, RefuseTheLevelWithOneLineAndBuildNothing) {
  Json level = fixtureLevel("level3");
  // Added before the change, because the rock cases reach for layers[3].objects[0].
  level["layers"][3]["objects"].push_back(rock());
  GetParam().change(level);
  writeLevel("level3", level.dump());
  const size_t before = nv::display::liveObjects();
  std::string error;
  EXPECT_FALSE(game::createLevel("level3", &error));
  EXPECT_EQ(error, std::string("levels/level3.json: ") + GetParam().error);
  // Not even the objects ahead of the bad one may exist: the player in layers[2] comes before an
  // enemy, so a check made during the build could leave it behind.
  EXPECT_EQ(nv::display::liveObjects(), before);
  EXPECT_EQ(nv::physics::liveBodies(), 0u);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, BadProperties, ::testing::Values(
  PropertyCase{"HitPointsNotANumber", [](Json& l) { setHitPoints(enemyProps(l), "abc"); },
    "layers[4].objects[0] (img_2): properties.cHP \"abc\" is not a number of hit points written in digits (such as \"150\")"},
  PropertyCase{"HitPointsNaN", [](Json& l) { setHitPoints(enemyProps(l), "nan"); },
    "layers[4].objects[0] (img_2): properties.cHP \"nan\" is not a number of hit points written in digits (such as \"150\")"},
  PropertyCase{"HitPointsWithAnExponent", [](Json& l) { setHitPoints(enemyProps(l), "1e308"); },
    "layers[4].objects[0] (img_2): properties.cHP \"1e308\" is not a number of hit points written in digits (such as \"150\")"},
  PropertyCase{"HitPointsEmpty", [](Json& l) { setHitPoints(enemyProps(l), ""); },
    "layers[4].objects[0] (img_2): properties.cHP \"\" is not a number of hit points written in digits (such as \"150\")"},
  PropertyCase{"HitPointsNegative", [](Json& l) { setHitPoints(enemyProps(l), "-5"); },
    "layers[4].objects[0] (img_2): properties.cHP \"-5\" is outside the hit points a level may give (above 0, at most 100000)"},
  PropertyCase{"HitPointsZero", [](Json& l) { setHitPoints(enemyProps(l), "0"); },
    "layers[4].objects[0] (img_2): properties.cHP \"0\" is outside the hit points a level may give (above 0, at most 100000)"},
  PropertyCase{"HitPointsFarBeyondAnyLevel", [](Json& l) { setHitPoints(enemyProps(l), "100000.5"); },
    "layers[4].objects[0] (img_2): properties.cHP \"100000.5\" is outside the hit points a level may give (above 0, at most 100000)"},
  PropertyCase{"HitPointsOfMoreDigitsThanANumberHolds", [](Json& l) { setHitPoints(enemyProps(l), std::string(400, '9')); },
    "layers[4].objects[0] (img_2): properties.cHP \"9999999999999999999999999999999999999999...\" is outside the hit points a level may give (above 0, at most 100000)"},
  PropertyCase{"HugeHitPointsLeftOnlyInHP", [](Json& l) { enemyProps(l)["HP"] = "1e308"; },
    "layers[4].objects[0] (img_2): properties.HP \"1e308\" is not a number of hit points written in digits (such as \"150\")"},
  PropertyCase{"HPAboveCHP", [](Json& l) { enemyProps(l)["HP"] = "90000"; },
    "layers[4].objects[0] (img_2): properties.HP \"90000\" differs from cHP \"220\" (an object starts with its full hit points)"},
  PropertyCase{"HPBelowCHP", [](Json& l) { props(l, 3, 0)["HP"] = "39"; },
    "layers[3].objects[0] (img_126): properties.HP \"39\" differs from cHP \"40\" (an object starts with its full hit points)"},
  PropertyCase{"BossHitPointsNotANumber", [](Json& l) { setHitPoints(bossProps(l), "abc"); },
    "layers[5].objects[0] (boss): properties.cHP \"abc\" is not a number of hit points written in digits (such as \"150\")"},
  PropertyCase{"EnemyWithoutProperties", [](Json& l) { l["layers"][4]["objects"][1].erase("properties"); },
    "layers[4].objects[1] (last): has no game properties (\"properties\" is missing or empty; every object of layer \"enemies\" carries them)"},
  PropertyCase{"BossWithEmptyProperties", [](Json& l) { bossProps(l) = Json::object(); },
    "layers[5].objects[0] (boss): has no game properties (\"properties\" is missing or empty; every object of layer \"boss\" carries them)"},
  PropertyCase{"RockWithoutProperties", [](Json& l) { l["layers"][3]["objects"][0].erase("properties"); },
    "layers[3].objects[0] (img_126): has no game properties (\"properties\" is missing or empty; every object of layer \"rocks\" carries them)"},
  PropertyCase{"EnemyWithoutHP", [](Json& l) { enemyProps(l).erase("HP"); },
    "layers[4].objects[0] (img_2): properties has no \"HP\""},
  PropertyCase{"EnemyWithoutCode", [](Json& l) { enemyProps(l).erase("shooting"); },
    "layers[4].objects[0] (img_2): properties has no \"shooting\""},
  PropertyCase{"EnemyWithoutKind", [](Json& l) { enemyProps(l).erase("tojest"); },
    "layers[4].objects[0] (img_2): properties has no \"tojest\""},
  PropertyCase{"UnknownKind", [](Json& l) { enemyProps(l)["tojest"] = "enemyy"; },
    "layers[4].objects[0] (img_2): properties.tojest \"enemyy\" is not \"enemy\", the kind of every object of layer \"enemies\""},
  PropertyCase{"RockTaggedEnemy", [](Json& l) { props(l, 3, 0)["tojest"] = "enemy"; },
    "layers[3].objects[0] (img_126): properties.tojest \"enemy\" is not \"rock\", the kind of every object of layer \"rocks\""},
  PropertyCase{"BossTaggedRock", [](Json& l) { bossProps(l)["tojest"] = "rock"; },
    "layers[5].objects[0] (boss): properties.tojest \"rock\" is not \"enemy\", the kind of every object of layer \"boss\""},
  PropertyCase{"DecorationOfUnknownKind", [](Json& l) {
      // The fixture's decoration loads without game properties, but once it has some they are
      // checked. The layer adds has no single kind of its own, so the line names both.
      l["layers"][1]["objects"][0]["properties"] = {{"tojest", "mine"}}; },
    "layers[1].objects[0] (img_1): properties.tojest \"mine\" is neither \"enemy\" nor \"rock\""},
  PropertyCase{"DecorationWithBrokenHitPoints", [](Json& l) {
      // Hit points alone, without tojest or shooting: the line must be about cHP, under the same
      // rule as an enemy's.
      l["layers"][1]["objects"][0]["properties"] = {{"cHP", "inf"}, {"HP", "inf"}}; },
    "layers[1].objects[0] (img_1): properties.cHP \"inf\" is not a number of hit points written in digits (such as \"150\")"},
  PropertyCase{"EnemyCodeBeyondTheTable", [](Json& l) { enemyProps(l)["shooting"] = "116"; },
    "layers[4].objects[0] (img_2): properties.shooting \"116\" is no enemy code (\"100\" to \"115\")"},
  PropertyCase{"EnemyWithABossCode", [](Json& l) { enemyProps(l)["shooting"] = "211"; },
    "layers[4].objects[0] (img_2): properties.shooting \"211\" is no enemy code (\"100\" to \"115\")"},
  PropertyCase{"UnknownBossCode", [](Json& l) { bossProps(l)["shooting"] = "299"; },
    "layers[5].objects[0] (boss): properties.shooting \"299\" is no boss code (\"201\" to \"225\")"},
  PropertyCase{"BossWithAnEnemyCode", [](Json& l) { bossProps(l)["shooting"] = "108"; },
    "layers[5].objects[0] (boss): properties.shooting \"108\" is no boss code (\"201\" to \"225\")"},
  PropertyCase{"BossCodeNotDigits", [](Json& l) { bossProps(l)["shooting"] = "20:"; },
    "layers[5].objects[0] (boss): properties.shooting \"20:\" is no boss code (\"201\" to \"225\")"},
  // A code is its three digits and nothing else, though a number could be read from these.
  PropertyCase{"EnemyCodeAfterASpace", [](Json& l) { enemyProps(l)["shooting"] = " 105"; },
    "layers[4].objects[0] (img_2): properties.shooting \" 105\" is no enemy code (\"100\" to \"115\")"},
  PropertyCase{"EnemyCodeWithASign", [](Json& l) { enemyProps(l)["shooting"] = "+105"; },
    "layers[4].objects[0] (img_2): properties.shooting \"+105\" is no enemy code (\"100\" to \"115\")"},
  PropertyCase{"EnemyCodeWithAFraction", [](Json& l) { enemyProps(l)["shooting"] = "105.0"; },
    "layers[4].objects[0] (img_2): properties.shooting \"105.0\" is no enemy code (\"100\" to \"115\")"},
  PropertyCase{"BossCodeWithALeadingZero", [](Json& l) { bossProps(l)["shooting"] = "0211"; },
    "layers[5].objects[0] (boss): properties.shooting \"0211\" is no boss code (\"201\" to \"225\")"},
  PropertyCase{"BossCodeWithTextAfterIt", [](Json& l) { bossProps(l)["shooting"] = "211b"; },
    "layers[5].objects[0] (boss): properties.shooting \"211b\" is no boss code (\"201\" to \"225\")"},
  PropertyCase{"BossWithoutCode", [](Json& l) { bossProps(l).erase("shooting"); },
    "layers[5].objects[0] (boss): properties has no \"shooting\""}
), [](const auto& info) { return std::string(info.param.label); });
// clang-format on

// Values at the edges of the rules, and the codes no shipped level uses, still load.
TEST(GoodProperties, EveryCodeAndHitPointsUpToTheCapLoad) {
  // A plain TEST has no fixture class to do this for it.
  nv::physics::reset();
  // Each code stands as text beside the number it must be read as, while hit points are compared
  // with std::stod of their text. One row covers an enemy and a boss in a single build.
  struct Case {
    const char* enemyCode;
    int enemyCodeRead;
    const char* enemyHP;
    const char* bossCode;
    int bossCodeRead;
    const char* bossHP;
  };
  // The first two rows hold the ends of both code ranges, 100 and 115 for enemies, 201 and 225 for
  // bosses. Hit points run from 0.5, which is enough to be above 0, to 100000, which is still
  // allowed, also when written 100000.0.
  for (const Case& c :
       {Case{"100", 100, "100000", "201", 201, "0.5"}, Case{"115", 115, "12.5", "225", 225, "9999"},
        Case{"101", 101, "1", "213", 213, "100000.0"}}) {
    Json level = fixtureLevel("level4");
    level["layers"][3]["objects"].push_back(rock());
    enemyProps(level)["shooting"] = c.enemyCode;
    setHitPoints(enemyProps(level), c.enemyHP);
    bossProps(level)["shooting"] = c.bossCode;
    setHitPoints(bossProps(level), c.bossHP);
    writeLevel("level4", level.dump());
    std::string error;
    ReadLevel built = createReadLevel("level4", &error);
    // Stops the test here on failure, because the lines below use the level.
    ASSERT_TRUE(built.level) << error;
    const game::GameProperties *enemy = built.of("enemies", "img_2"),
                               *boss = built.of("boss", "boss");
    ASSERT_TRUE(enemy && boss);
    EXPECT_EQ(enemy->cHP, std::stod(c.enemyHP));
    EXPECT_EQ(enemy->shooting, c.enemyCodeRead);
    EXPECT_EQ(boss->cHP, std::stod(c.bossHP));
    EXPECT_EQ(boss->shooting, c.bossCodeRead);
    // Removed before the next row, which writes level4 again and builds its own.
    built.level->remove();
  }
}

// Hit points are read from their texts once, as the level loads: a text in the rules gives the
// play scene that number, any other (signs, exponents, junk after the digits, more digits than
// a level may give) refuses the level.
TEST(GoodProperties, HitPointsReadFromTheirTextOnce) {
  nv::physics::reset();
  // In the refused rows hp is only a filler and is not read. "0012" gives 12, so leading zeros are
  // allowed here although a code may not have them. Digits alone are not enough: "999999999999999"
  // is refused as above 100000.
  const struct {
    const char* text;
    bool loads;
    double hp;
  } cases[] = {{"240", true, 240},
               {"0012", true, 12},
               {"12.5", true, 12.5},
               {"100000", true, 100000},
               {"-5", false, 0},
               {"-0", false, 0},
               {"1e3", false, 0},
               {"12abc", false, 0},
               {"abc", false, 0},
               {"", false, 0},
               {"-", false, 0},
               {"+7", false, 0},
               {"nan", false, 0},
               {"1e999", false, 0},
               {"999999999999999", false, 0},
               {"12345678901234567", false, 0}};
  for (const auto& c : cases) {
    Json level = fixtureLevel("level4");
    setHitPoints(enemyProps(level), c.text);
    writeLevel("level4", level.dump());
    std::string error;
    ReadLevel built = createReadLevel("level4", &error);
    ASSERT_EQ(bool(built.level), c.loads) << '"' << c.text << "\": " << error;
    if (!built.level) {
      // Two different lines can come here, one for a text that is no number and one for a number
      // out of range, so the check looks only for their common start. The closing quote ties it to
      // the exact text: a line about "12abc" could not pass for "12". These texts are short enough
      // to be shown in full, unlike the 400 digits in the table.
      EXPECT_NE(error.find(std::string("properties.cHP \"") + c.text + '"'), std::string::npos)
          << error;
      // A refused level was not built, so there is nothing to compare or remove.
      continue;
    }
    const game::GameProperties* enemy = built.of("enemies", "img_2");
    ASSERT_TRUE(enemy);
    EXPECT_TRUE(enemy->hasFullHP);
    EXPECT_EQ(enemy->cHP, c.hp) << '"' << c.text << '"';
    EXPECT_EQ(enemy->HP, c.hp) << '"' << c.text << '"';
    built.level->remove();
  }
}

// The states the enemies' codes keep start as the level writes them; a text that is none of the
// values a code acts on starts the state as an enemy without it has it (the level still loads:
// the exact values per code are held by the check of the committed files).
TEST(GoodProperties, ActStatesReadFromTheirTextOnce) {
  nv::physics::reset();
  const game::GameProperties none;
  // Taken from a default object instead of written out, so the rows follow the default if it
  // changes.
  const double noTrig = none.trig;
  // Numbers and flags share one double, with a flag as 0 or 1. Where a state has fixed values the
  // text must match exactly: trig "3" gives 3, but "00" and "5" fall back to the default. launched
  // "no" gives 1 because the state starts that way without the property, and changer "true" gives
  // 0 for the same reason. rot may have a sign and a fraction.
  const struct {
    const char* key;
    const char* text;
    double want;
  } cases[] = {
      {"trig", "0", 0},       {"trig", "3", 3},       {"trig", "4", 4},      {"trig", "5", noTrig},
      {"trig", "00", noTrig}, {"trig", "", noTrig},   {"changer", "1", 1},   {"changer", "0", 0},
      {"changer", "true", 0}, {"rot", "0", 0},        {"rot", "90", 90},     {"rot", "12.5", 12.5},
      {"rot", "-45", -45},    {"rot", "abc", 0},      {"launched", "0", 0},  {"launched", "1", 1},
      {"launched", "no", 1},  {"positioned", "0", 0}, {"positioned", "1", 1}};
  // Reads the state named by key, so that one loop can check all five. A key it does not know ends
  // at positioned, so a new state needs its own line here.
  auto held = [](const game::GameProperties& p, const std::string& key) -> double {
    if (key == "trig") return p.trig;
    if (key == "changer") return p.changer;
    if (key == "rot") return p.rot;
    if (key == "launched") return p.launched;
    return p.positioned;
  };
  for (const auto& c : cases) {
    Json level = fixtureLevel("level4");
    // Replaces the fixture's own value for changer and rot, and adds the states the fixture's
    // enemy does not have.
    enemyProps(level)[c.key] = c.text;
    writeLevel("level4", level.dump());
    std::string error;
    ReadLevel built = createReadLevel("level4", &error);
    ASSERT_TRUE(built.level) << error;
    const game::GameProperties* enemy = built.of("enemies", "img_2");
    ASSERT_TRUE(enemy);
    EXPECT_EQ(held(*enemy, c.key), c.want) << c.key << " \"" << c.text << '"';
    built.level->remove();
  }
  // Without them, as the fixture's boss: the states no code acts on.
  Json level = fixtureLevel("level4");
  writeLevel("level4", level.dump());
  ReadLevel built = createReadLevel("level4");
  ASSERT_TRUE(built.of("boss", "boss"));
  for (const char* key : {"trig", "changer", "rot", "launched", "positioned"})
    EXPECT_EQ(held(*built.of("boss", "boss"), key), held(none, key)) << key;
  built.level->remove();
}

}  // namespace
