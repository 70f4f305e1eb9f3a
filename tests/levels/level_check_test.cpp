// Level check: every committed level passes, broken levels give the expected message,
// broken files never crash the check.
#include "game/levels/level_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>

#include "game/levels/level_form_check.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Points into the source tree, so the tests read the committed files. A level's facts sit in the
// "facts" folder below it, under the same file name.
const fs::path kLevels = fs::path(NV_SOURCE_DIR) / "levels";

// Parsing into ordered_json keeps the fields in the order of the file, which the cases about field
// order depend on. A file that cannot be opened gives an empty stream, on which the parser throws,
// so the calling test fails.
Json readJson(const fs::path& p) {
  std::ifstream in(p);
  return Json::parse(in);
}

// Every problem ends in a newline, so tests can look for a message as a substring of the whole
// report without caring which problem comes first. An empty list gives an empty string.
std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

// Returns a reference into the level, so a case can edit the enemy in place; it holds only as long
// as the object list is not resized. A missing name throws, which fails the test at once instead
// of leaving the level unedited.
Json& enemyNamed(Json& level, const std::string& name) {
  for (Json& o : level["layers"][4]["objects"])
    if (o["name"] == name) return o;
  throw std::runtime_error("no enemy " + name);
}

TEST(LevelFiles, EveryCommittedLevelPasses) {
  std::vector<fs::path> files;
  // The iterator does not descend into subfolders, so the files in "facts" are not taken for
  // levels.
  for (const auto& e : fs::directory_iterator(kLevels))
    if (e.path().extension() == ".json") files.push_back(e.path());
  // With an empty list the loop below would check nothing and the test would pass.
  ASSERT_FALSE(files.empty());
  // The folder walk checks only what it finds, so a deleted level would go unnoticed without this
  // list of names. Further levels in the folder are checked without being listed here.
  for (const char* name :
       {"szablon", "level1", "level2", "level3", "level4", "level5", "level6", "level7", "level8"})
    EXPECT_TRUE(fs::exists(kLevels / (std::string(name) + ".json"))) << name;
  for (const auto& f : files) {
    auto problems = game::levels::checkLevelFile(f.string());
    EXPECT_TRUE(problems.empty()) << joined(problems);
  }
}

// One way to break level1: "what" labels the case and becomes part of its test name, breakIt edits
// the parsed level in place, and message is a piece of text the report must then contain.
struct BrokenCase {
  const char* what;
  std::function<void(Json& level)> breakIt;
  const char* message;
};

// GoogleTest finds this by argument-dependent lookup and prints the label for a failing case;
// otherwise it would fall back to dumping the bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.what; }

class BrokenLevel : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLevel, ReportsTheFault) {
  // Level and facts are read again for each case, so one case's edit cannot reach another.
  Json level = readJson(kLevels / "level1.json");
  Json facts = readJson(kLevels / "facts" / "level1.json");
  // The unedited level has to give no problems first; only then does a message found later come
  // from the edit.
  ASSERT_TRUE(game::levels::checkLevel(level, &facts).empty())
      << joined(game::levels::checkLevel(level, &facts));
  // Only the level is edited. The facts stay as committed, so the two can disagree.
  GetParam().breakIt(level);
  std::string out = joined(game::levels::checkLevel(level, &facts));
  // A substring is enough: one edit may cause several problems, and the case passes as long as the
  // expected one is among them.
  EXPECT_NE(out.find(GetParam().message), std::string::npos)
      << "expected \"" << GetParam().message << "\" in:\n"
      << out;
}

// The outline is a flat list of numbers, x and y in turn, so index 0 is the x of the first vertex.
// The reference lets a case change it in place.
Json& shipShape(Json& l) { return l["assets"]["ship_new_png"]["physics"]["shapes"][0]["shape"]; }
Json& enemyShape(Json& l) { return l["assets"]["enemy1_png"]["physics"]["shapes"][0]["shape"]; }

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenLevel,
    ::testing::Values(
        BrokenCase{"no last", [](Json& l) { enemyNamed(l, "last")["name"] = "img_999"; },
                   "level: layer \"enemies\" has no object named \"last\""},
        BrokenCase{"layers swapped", [](Json& l) { std::swap(l["layers"][3], l["layers"][4]); },
                   "level: layers[3]: layer 4 must be \"rocks\", not \"enemies\""},
        BrokenCase{
            "five layers", [](Json& l) { l["layers"].erase(5); },
            "level: there must be 6 layers (LayerBg, adds, player, rocks, enemies, boss), not 5"},
        BrokenCase{"wrong speed", [](Json& l) { l["layers"][4]["speed"]["x"] = 4; },
                   "layers[4].speed: is {\"x\":4,\"y\":0}"},
        BrokenCase{"unknown asset",
                   [](Json& l) { l["layers"][1]["objects"][0]["assetName"] = "nope_png"; },
                   "level: layers[1].objects[0] (img_15): assetName \"nope_png\" is not in assets"},
        BrokenCase{"HP differs",
                   [](Json& l) { enemyNamed(l, "img_143")["properties"]["HP"] = "300"; },
                   "HP \"300\" differs from cHP \"270\""},
        BrokenCase{"override lost",
                   [](Json& l) {
                     // Both fields change together, so HP and cHP still agree and the "HP differs"
                     // message cannot be what catches it: the expected value of 270 has to.
                     auto& p = enemyNamed(l, "img_143")["properties"];
                     p["cHP"] = "300";
                     p["HP"] = "300";
                   },
                   "enemies object \"img_143\".properties.cHP: is \"300\", expected \"270\""},
        BrokenCase{
            "property order",
            [](Json& l) {
              // The record holds the right four fields with the last two exchanged. This counts as
              // a fault only because ordered_json remembers insertion order.
              auto& p = enemyNamed(l, "last")["properties"];
              p = Json{{"cHP", "150"}, {"HP", "150"}, {"shooting", "108"}, {"tojest", "enemy"}};
            },
            "fields are (cHP, HP, shooting, tojest), expected (cHP, HP, tojest, shooting)"},
        BrokenCase{"state property missing",
                   [](Json& l) {
                     // Only the first enemy with code 106 loses the field; the loop stops there,
                     // so one enemy is at fault.
                     for (Json& o : l["layers"][4]["objects"])
                       if (o["properties"]["shooting"] == "106") {
                         o["properties"].erase("launched");
                         break;
                       }
                   },
                   "expected (cHP, HP, tojest, shooting, launched)"},
        BrokenCase{"unknown code",
                   [](Json& l) { enemyNamed(l, "last")["properties"]["shooting"] = "100"; },
                   "shooting \"100\" is no enemy code"},
        BrokenCase{"duplicate name",
                   [](Json& l) {
                     // The second object takes the name of the first, img_58, which is why the
                     // message shows that name.
                     l["layers"][4]["objects"][1]["name"] = l["layers"][4]["objects"][0]["name"];
                   },
                   "(img_58): the name is used twice in layer \"enemies\""},
        BrokenCase{"ship with properties",
                   [](Json& l) {
                     l["layers"][2]["objects"][0]["properties"] = Json{{"HP", "100"}};
                   },
                   "the ship carries no game properties"},
        BrokenCase{"ship outline", [](Json& l) { shipShape(l)[0] = -120; },
                   "differ from the ship's outline"},
        BrokenCase{"ship not a sensor",
                   [](Json& l) { l["assets"]["ship_new_png"]["physics"]["isSensor"] = false; },
                   "ship_new_png.physics.isSensor: is false, expected true"},
        BrokenCase{"enemy without body",
                   [](Json& l) {
                     // The flag is cleared and the shapes are emptied as well, so nothing of the
                     // body is left.
                     auto& ph = l["assets"]["enemy1_png"]["physics"];
                     ph["isEnabled"] = false;
                     ph["shapes"] = Json::array();
                   },
                   "assets.enemy1_png: has no body"},
        BrokenCase{"seven vertices",
                   [](Json& l) {
                     // Index 15 goes before 14, because erasing 14 first would shift the last
                     // number down and leave no index 15. The 16 numbers become 14, that is seven
                     // whole vertices.
                     enemyShape(l).erase(15);
                     enemyShape(l).erase(14);
                   },
                   "is not a convex polygon of 8 vertices"},
        BrokenCase{"concave outline",
                   [](Json& l) {
                     // Moving the first vertex to (0, 0) keeps the count at eight, so this case
                     // tests the shape, while the one before tests the count. Both share one
                     // message.
                     enemyShape(l)[0] = 0;
                     enemyShape(l)[1] = 0;
                   },
                   "is not a convex polygon of 8 vertices"},
        BrokenCase{"head record missing", [](Json& l) { l["assets"].erase("add (2)_png"); },
                   "head record \"add (2)_png\" missing"},
        BrokenCase{"asset field order",
                   [](Json& l) {
                     // Erasing the field and adding it again puts it at the end of the record with
                     // its value unchanged, so only the order differs. The value is copied first
                     // because erase destroys it.
                     Json& r = l["assets"]["enemy1_png"];
                     Json f = r["file"];
                     r.erase("file");
                     r["file"] = f;
                   },
                   "assets.enemy1_png: fields are (name, class"},
        BrokenCase{"file by key rule",
                   [](Json& l) { l["assets"]["enemy1_png"]["file"] = "enemy1.jpg"; },
                   "enemy1_png.file: is \"enemy1.jpg\", expected \"enemy1.png\""},
        BrokenCase{"width as text", [](Json& l) { l["layers"][0]["objects"][0]["width"] = "1480"; },
                   "level: layers[0].objects[0] (img_27): \"width\" must be a number"},
        BrokenCase{"name not a text", [](Json& l) { l["name"] = 3; },
                   "level: \"name\" must be text"},
        BrokenCase{"canvas width as text", [](Json& l) { l["canvasWidth"] = "wide"; },
                   "level: \"canvasWidth\" must be a number"},
        BrokenCase{"assets a list", [](Json& l) { l["assets"] = Json::array(); },
                   "level: \"assets\" must be a record"},
        BrokenCase{"layers a record",
                   [](Json& l) {
                     // A braced pair that starts with text builds a record, {"a": 1}, and not a
                     // list.
                     l["layers"] = Json{{"a", 1}};
                   },
                   "level: \"layers\" must be a list"},
        BrokenCase{"body flag as text",
                   [](Json& l) { l["assets"]["enemy1_png"]["physics"]["isEnabled"] = "yes"; },
                   "level: assets[\"enemy1_png\"].physics: \"isEnabled\" must be true or false"},
        BrokenCase{"shapes a number",
                   [](Json& l) { l["assets"]["enemy1_png"]["physics"]["shapes"] = 7; },
                   "\"shapes\" must be a list"},
        BrokenCase{"properties a text",
                   [](Json& l) { l["layers"][4]["objects"][0]["properties"] = "none"; },
                   "(img_58): \"properties\" must be a record"},
        BrokenCase{"object a number", [](Json& l) { l["layers"][4]["objects"][1] = 5; },
                   "level: layers[4].objects[1]: must be a record"},
        BrokenCase{"name a list",
                   [](Json& l) { l["layers"][0]["objects"][0]["name"] = Json::array(); },
                   "level: layers[0].objects[0]: \"name\" must be text"},
        BrokenCase{"enemy moved to another segment",
                   [](Json& l) { enemyNamed(l, "img_143")["x"] = 2600; },
                   "enemies segment 2: holds"},
        BrokenCase{"y range missed",
                   [](Json& l) {
                     // The lowest enemy moves up from 847 to 800, so the y range found becomes 15
                     // to 800 while the expected one still ends at 847.
                     for (Json& o : l["layers"][4]["objects"])
                       if (o["y"] == 847) o["y"] = 800;
                   },
                   "enemies segment 6: y of centres runs 15 to 800, expected 15 to 847"},
        BrokenCase{"enemy beyond last", [](Json& l) { enemyNamed(l, "img_107")["x"] = 11400; },
                   "not left of \"last\""},
        BrokenCase{"boss hit points",
                   [](Json& l) {
                     // Both fields get the same value, so they agree with each other and differ
                     // only from the expected 2000.
                     auto& p = l["layers"][5]["objects"][0]["properties"];
                     p["cHP"] = p["HP"] = "2100";
                   },
                   "boss: cHP \"2100\", expected \"2000\""},
        BrokenCase{"boss code",
                   [](Json& l) { l["layers"][5]["objects"][0]["properties"]["shooting"] = "108"; },
                   "\"108\" is no boss code"},
        BrokenCase{
            "boss code with a letter",
            [](Json& l) { l["layers"][5]["objects"][0]["properties"]["shooting"] = "21x"; },
            "level: layers[5].objects[0] (boss): properties.shooting \"21x\" is no boss code"},
        BrokenCase{"enemy hit points beyond any level",
                   [](Json& l) {
                     // 1e308 still fits in a double, so reading it as a number succeeds; it has to
                     // be refused for its size.
                     auto& p = enemyNamed(l, "img_143")["properties"];
                     p["cHP"] = p["HP"] = "1e308";
                   },
                   "(img_143): properties.cHP \"1e308\" is not a number of hit points"},
        BrokenCase{"tile moved", [](Json& l) { l["layers"][0]["objects"][1]["x"] = 2070; },
                   "x is 2070, expected 2068"},
        BrokenCase{"decoration dropped", [](Json& l) { l["layers"][1]["objects"].erase(6); },
                   "adds: 6 decorations, expected 7"},
        BrokenCase{"placed size", [](Json& l) { l["layers"][1]["objects"][6]["width"] = 800; },
                   "placed 800 x 585, but the asset at these scales is 832 x 585"}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in a parameter name, so "five
      // layers" becomes "five_layers". Names must also be unique within the suite: two labels that
      // differ only in punctuation would clash. The cast is needed because isalnum is undefined
      // for negative char values.
      std::string n = info.param.what;
      for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

// Each test writes into a folder of its own: tests run side by side.
class BrokenFile : public ::testing::Test {
 protected:
  // Must stay declared before dir: members are initialised in declaration order, and dir is taken
  // from scratch.
  const TempDir scratch;
  const fs::path dir = scratch.path();
  std::vector<std::string> check(const std::string& name, const std::string& text) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the check opens it.
    std::ofstream(dir / name) << text;
    return game::levels::checkLevelFile((dir / name).string());
  }
};

// A file the game cannot read is refused with the game's own line, naming the file.
TEST_F(BrokenFile, IsRefusedWithTheGamesLineWithoutCrashing) {
  // Nothing has written level99.json, so opening it fails. Exactly one problem is expected, as
  // with the other unreadable files below: the check stops there and does not go on to the
  // contents.
  auto missing = game::levels::checkLevelFile((dir / "level99.json").string());
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_NE(missing[0].find("level99.json: cannot read the file (No such file or directory)"),
            std::string::npos)
      << missing[0];

  // A folder with a level's file name exists but cannot be read as a file, so it needs a different
  // reason in the message than a missing file.
  fs::create_directory(dir / "level4.json");
  auto folder = game::levels::checkLevelFile((dir / "level4.json").string());
  ASSERT_EQ(folder.size(), 1u);
  EXPECT_NE(folder[0].find("level4.json: cannot read the file (it is a folder, not a file)"),
            std::string::npos)
      << folder[0];

  // The text breaks off after a comma, so it fails in the parser. The list written next is valid
  // JSON and fails only on its outermost type.
  auto notJson = check("level1.json", "{\"name\": \"level1\", ");
  ASSERT_EQ(notJson.size(), 1u);
  EXPECT_NE(notJson[0].find("level1.json: not JSON"), std::string::npos) << notJson[0];

  auto array = check("level2.json", "[1, 2]");
  ASSERT_EQ(array.size(), 1u);
  EXPECT_NE(array[0].find("level2.json: the file must hold one record"), std::string::npos)
      << array[0];
}

// A level the game accepts beside a damaged facts file: both are said.
TEST_F(BrokenFile, DamagedFactsAreReported) {
  // The facts are looked up beside the level being checked, so the scratch folder needs the same
  // layout as the levels folder.
  fs::create_directories(dir / "facts");
  fs::copy_file(kLevels / "level1.json", dir / "level1.json");
  std::ofstream(dir / "facts" / "level1.json") << "{\"segments\": ";
  std::string out = joined(game::levels::checkLevelFile((dir / "level1.json").string()));
  EXPECT_NE(out.find("level1.json: facts file"), std::string::npos) << out;
  EXPECT_NE(out.find("is not valid JSON"), std::string::npos) << out;

  // Here the facts are valid JSON, but "codes" has the wrong type. They are passed in directly,
  // and the check must report this as a problem and not let an exception out.
  Json level = readJson(kLevels / "level1.json");
  Json facts = readJson(kLevels / "facts" / "level1.json");
  facts["segments"][0]["codes"] = "bad";
  out = joined(game::levels::checkLevel(level, &facts));
  EXPECT_NE(out.find("facts: could not be read"), std::string::npos) << out;
}

TEST(ConvexOctagon, AcceptsConvexRejectsStarsAndOtherCounts) {
  EXPECT_TRUE(game::levels::check::isConvexOctagon(
      Json::array({-122, -5, 2, -64, 70, -64, 120, -2, 120, 1, 70, 64, 2, 64, -122, 4})));
  // The eight corners of a regular octagon visited every third: convex turns, two windings.
  Json star = Json::array();
  // i * 3 % 8 visits the corners in the order 0, 3, 6, 1, 4, 7, 2, 5. Every turn is 135 degrees in
  // the same direction, so a test of turn directions alone would accept the star; the turns add up
  // to 1080 degrees, against 360 for a simple convex outline.
  for (int i = 0; i < 8; ++i) {
    double a = (i * 3 % 8) * 3.14159265358979 / 4;
    // Rounded to whole units: for i = 1 the corner is number 3, at 135 degrees, which gives (-71,
    // 71).
    star.push_back(std::round(100 * std::cos(a)));
    star.push_back(std::round(100 * std::sin(a)));
  }
  EXPECT_FALSE(game::levels::check::isConvexOctagon(star));
  // A square is convex, so only its count of four vertices rules it out.
  EXPECT_FALSE(game::levels::check::isConvexOctagon(Json::array({0, 0, 1, 0, 1, 1, 0, 1})));
  // Sixteen entries that would form a convex octagon if "x" were -2. The text must lead to false,
  // not to an exception.
  EXPECT_FALSE(game::levels::check::isConvexOctagon(
      Json::array({-2, -1, -1, -2, 1, -2, 2, -1, 2, 1, 1, 2, -1, 2, "x", 1})));
}

// Pins single values of the committed level1.json, so a deliberate change to these enemies has to
// be made here too.
TEST(Mission1, EdgeCases) {
  Json level = readJson(kLevels / "level1.json");
  const Json& enemies = level["layers"][4];
  const Json* last = nullptr;
  int outside = 0;
  for (const Json& o : enemies["objects"]) {
    if (o["name"] == "last") last = &o;
    int y = o["y"];
    // The limits 0 and 800 themselves count as inside. Just two enemies may lie beyond them, each
    // recognised by its y, x and code together.
    if (y < 0 || y > 800) {
      ++outside;
      EXPECT_TRUE((y == -54 && o["x"] == 2389 && o["properties"]["shooting"] == "106") ||
                  (y == 847 && o["x"] == 7554 && o["properties"]["shooting"] == "109"))
          << o.dump();
    }
    // img_143 is left out of the code 114 test in the other branch; any other enemy with that code
    // fails.
    if (o["name"] == "img_143") {
      EXPECT_EQ(o["properties"]["cHP"], "270");
      EXPECT_EQ(o["properties"]["HP"], "270");
      EXPECT_EQ(o["assetName"], "enemy11_png");
      EXPECT_EQ(o["x"], 2479);
      EXPECT_EQ(o["y"], 452);
    } else if (o["properties"]["shooting"] == "114") {
      ADD_FAILURE() << "mission 1 holds one code 114 enemy";
    }
  }
  // The loop judges only the enemies it meets, so the count is what notices when one of the two is
  // gone.
  EXPECT_EQ(outside, 2);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ((*last)["x"], 11302);
  EXPECT_EQ((*last)["y"], 180);
  EXPECT_EQ((*last)["properties"]["shooting"], "108");
  // Scrolling moves the layer 0.025 x speed units per millisecond.
  double perMs = 0.025 * enemies["speed"]["x"].get<double>();
  // The layer's speed is 5, and 0.025 x 5 = 0.125.
  EXPECT_DOUBLE_EQ(perMs, 0.125);
  // "last" reaches x = 1280 after (11302 - 1280) / 0.125 = 80176 ms, and x = 0 after 11302 / 0.125
  // = 90416 ms.
  EXPECT_DOUBLE_EQ(((*last)["x"].get<double>() - 1280) / perMs, 80176);
  EXPECT_DOUBLE_EQ((*last)["x"].get<double>() / perMs, 90416);
}

TEST(Template, HasNoLastNorBossAndItsOwnShip) {
  Json level = readJson(kLevels / "szablon.json");
  EXPECT_EQ(level["canvasWidth"], 16000);
  EXPECT_TRUE(level["layers"][4]["objects"].empty());
  EXPECT_TRUE(level["layers"][5]["objects"].empty());
  const Json& ship = level["layers"][2]["objects"][0];
  // Comparing ordered records takes the order of the fields into account, so this pins the order
  // as well as the values.
  EXPECT_EQ(ship["properties"],
            (Json{{"HP", "100"}, {"cHP", "100"}, {"shotSpeed", "4"}, {"shotPower", "8"}}));
  const Json& rock = level["layers"][3]["objects"][0];
  EXPECT_EQ(rock["properties"], (Json{{"cHP", "40"}, {"HP", "40"}, {"tojest", "rock"}}));
  // Checked as a mission level, the game refuses it: with the ship's asset in its table, for
  // the missing "last", and with a "last" too, for the missing "boss".
  Json facts = readJson(kLevels / "facts" / "szablon.json");
  // The facts say whether a level is a template. Clearing the flag in this copy makes the check
  // treat the same level as a mission.
  facts["template"] = false;
  level["layers"][2]["objects"][0]["assetName"] = "ship_png";
  std::string out = joined(game::levels::checkLevel(level, &facts));
  EXPECT_NE(out.find("layer \"enemies\" has no object named \"last\""), std::string::npos) << out;
  // A copy of the rock serves as a complete object record, so only the name needs changing. The
  // original stays in its own layer.
  Json last = level["layers"][3]["objects"][0];
  last["name"] = "last";
  level["layers"][4]["objects"].push_back(last);
  // With "last" in place, the same check gets as far as the boss layer, which is still empty.
  out = joined(game::levels::checkLevel(level, &facts));
  EXPECT_NE(out.find("layer \"boss\" has no object named \"boss\""), std::string::npos) << out;
}

}  // namespace
