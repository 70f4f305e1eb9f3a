// Reading level files: what a good file gives, and one clear line for each kind of broken file.
#include <functional>

#include "engine/level/level.h"
#include "engine/physics/physics.h"
#include "level/level_fixture.h"

using nv::level::Description;

// Vectors of pairs compare order as well as content, so the fields must come out as the file has
// them: tojest, shooting, changer would not survive sorting by name. Assets keep their order too,
// although the file keys them by name.
TEST(LevelParse, KeepsRecordsInFileOrderWithExtrasAndProperties) {
  Description d;
  std::string error;
  ASSERT_TRUE(nv::level::parse(fixtureLevel().dump(), "levels/testlevel.json", d, &error)) << error;
  EXPECT_EQ(d.name, "testlevel");
  EXPECT_EQ(d.canvasWidth, 12800);
  ASSERT_EQ(d.assets.size(), 5u);
  EXPECT_EQ(d.assets[1].name, "ship_new_png");
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(d.assets[1].extra, (Pairs{{"cHP", "100"}, {"HP", "100"}}));
  // 16 numbers are 8 x, y pairs, the most vertices a polygon may have.
  EXPECT_EQ(d.assets[1].physics.shapes.at(0).shape.size(), 16u);
  ASSERT_EQ(d.layers.size(), 6u);
  // A layer without objects is kept, so the layers after it stay at their index: enemies is
  // layers[4].
  EXPECT_TRUE(d.layers[3].objects.empty());
  const auto& e1 = d.layers[4].objects[0];
  EXPECT_EQ(e1.properties, (Pairs{{"cHP", "220"},
                                  {"HP", "220"},
                                  {"tojest", "enemy"},
                                  {"shooting", "105"},
                                  {"changer", "1"},
                                  {"rot", "0"}}));
  EXPECT_EQ(d.layers[4].objects[1].y, -54);
}

// Paths stand among a layer's ordinary objects, and an object in another layer follows one by its
// name: img_2 in enemies follows route1 in adds. Parsing only carries this data; following is
// started later, by startPathFollowing on the built level.
TEST(LevelParse, CarriesPathObjectsAndPathFollowingData) {
  Json level = fixtureLevel();
  level["layers"][1]["objects"].push_back(pathRecord("route1", 1500, 300, {0, 0, -200, 100}));
  level["layers"][4]["objects"][0]["followPathProps"] = {
      {"path", "route1"}, {"autoStart", true}, {"speed", 3}};
  level["layers"][4]["objects"][1]["followPathProps"] = {{"path", ""}, {"autoStart", false}};
  Description d;
  std::string error;
  ASSERT_TRUE(nv::level::parse(level.dump(), "t.json", d, &error)) << error;
  // Index 1, since img_1 is the layer's first object. The points stay as written, without the
  // path's own x and y added.
  const auto& path = d.layers[1].objects.at(1);
  EXPECT_TRUE(path.isPath());
  EXPECT_EQ(path.x, 1500);
  EXPECT_EQ(path.points, (std::vector<double>{0, 0, -200, 100}));
  const auto& o = d.layers[4].objects[0];
  EXPECT_TRUE(o.hasFollowPath);
  EXPECT_EQ(o.followPathProps.path, "route1");
  EXPECT_TRUE(o.followPathProps.autoStart);
  EXPECT_EQ(o.followPathProps.speed, 3);
  // A block that names no path needs no speed.
  EXPECT_TRUE(d.layers[4].objects[1].hasFollowPath);
  // The block counts as present even when it names no path, so hasFollowPath alone does not mean
  // that the object follows something; the path must be looked at too.
  EXPECT_EQ(d.layers[4].objects[1].followPathProps.path, "");
}

// Without a path the speed means nothing: a block may leave it out or give 0 or any other speed,
// and nothing follows.
TEST(LevelParse, AFollowBlockWithoutAPathTakesAnySpeed) {
  nv::physics::reset();
  // Json() is null and stands for a block without speed, which the condition below leaves out. 0
  // and 0.0 are written differently in the file and must both pass. A speed below 0 is refused
  // even without a path, and with a path 0 is refused too.
  for (Json speed : {Json(), Json(0), Json(0.0), Json(40)}) {
    Json level = fixtureLevel();
    Json block = {{"path", ""}, {"autoStart", true}};
    if (!speed.is_null()) block["speed"] = speed;
    level["layers"][4]["objects"][0]["followPathProps"] = block;
    Description d;
    std::string error;
    ASSERT_TRUE(nv::level::parse(level.dump(), "t.json", d, &error)) << speed << ": " << error;
    EXPECT_TRUE(d.layers[4].objects[0].hasFollowPath);
    auto built = nv::level::build(d);
    // autoStart is true in the block, so it is the missing path that keeps the enemy still.
    built->startPathFollowing();
    auto e = built->find("enemies", "img_2");
    EXPECT_FALSE(built->isFollowing(e.get()));
    built->stepPaths(1000);
    // 1400 is where the record places img_2, so the step moved nothing.
    EXPECT_EQ(e->x, 1400);
    built->remove();
  }
}

// The object cap counts every layer; a level at the cap loads.
TEST(LevelParse, ALevelOfAsManyObjectsAsTheCapLoads) {
  Json level = fixtureLevel();
  // The fixture has 6 objects over its layers, and 994 more make exactly 1000, the cap; the table
  // below refuses 1001. The names are numbered because a name may be used only once in a layer,
  // and x ends at 9930, well within the allowed 1000000.
  for (int i = 0; i < 994; ++i)
    level["layers"][1]["objects"].push_back(
        objectRecord("deco" + std::to_string(i), "add (1)_png", 10 * i, 300));
  Description d;
  std::string error;
  ASSERT_TRUE(nv::level::parse(level.dump(), "t.json", d, &error)) << error;
  // The 994 added here and the layer's own img_1.
  EXPECT_EQ(d.layers[1].objects.size(), 995u);
}

// The same text is parsed twice: first under the rules for a mission, which are the default and
// refuse it, then with mission off. The flag lifts the need for last and boss and for asset names
// that exist. The player object stays, and only the asset it names is changed.
TEST(LevelParse, TemplateLevelsNeedNoLastNorBossAndMayNameMissingAssets) {
  Json level = fixtureLevel("szablon");
  level["layers"][4]["objects"] = Json::array();
  level["layers"][5]["objects"] = Json::array();
  level["layers"][2]["objects"][0]["assetName"] = "player";
  Description d;
  std::string error;
  EXPECT_FALSE(nv::level::parse(level.dump(), "levels/szablon.json", d, &error));
  EXPECT_TRUE(nv::level::parse(level.dump(), "levels/szablon.json", d, &error, {.mission = false}))
      << error;
}

// One broken file and the line it must give. The text comes from a function that returns a string,
// not from a change to the fixture, because some files are no JSON at all: CutShort is the first
// 200 characters, and its error points at column 201. The text is also made only when its test
// runs, which matters for the 200000 brackets of DeeplyNested.
struct BrokenCase {
  // Used as the end of the test's name, so labels must differ from each other and hold no spaces
  // or punctuation.
  const char* label;
  std::function<std::string()> text;
  const char* error;  // the whole message
  // Lets test output name the case by its label instead of printing the struct's bytes.
  friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.label; }
};

// Changes a fresh copy of the fixture and gives its text, so no case sees the change of another. A
// change that leaves the level valid makes its test fail, since the test expects a refusal.
std::string with(const std::function<void(Json&)>& change) {
  Json level = fixtureLevel();
  change(level);
  return level.dump();
}

// The fixture with the path "route1" among the decorations and the first enemy following it.
std::string withPath(const std::function<void(Json& path, Json& follow)>& change) {
  return with([&](Json& j) {
    // Path and block are complete and valid up to the call of change, so what gets refused is the
    // case's own change.
    j["layers"][1]["objects"].push_back(pathRecord("route1", 1500, 300, {0, 0, -200, 100}));
    j["layers"][4]["objects"][0]["followPathProps"] = {
        {"path", "route1"}, {"autoStart", false}, {"speed", 120}};
    // Both references are taken after the additions, when these entries exist, and point into j,
    // so even replacing the whole block with a text, as FollowBlockNotARecord does, shows in the
    // dump. objects[1] is route1, behind the layer's own img_1.
    change(j["layers"][1]["objects"][1], j["layers"][4]["objects"][0]["followPathProps"]);
  });
}

// Needs no set-up or physics reset, because the cases end at parsing and build nothing.
class BrokenLevel : public ::testing::TestWithParam<BrokenCase> {};

// The place in a line counts from 0, as in layers[3], though the words after it may count from 1:
// "layer 4 must be". Where two objects clash, the table fixes which one is named.
// NameTwiceInALayer renames objects[0], but the line names objects[1], the second to use the name,
// while TwoPathsOfOneName names the first, in layers[0]. With PathNamedLikeAnEnemy it is the
// enemy, not the path.
TEST_P(BrokenLevel, GivesOneLineNamingFileAndField) {
  Description d;
  std::string error;
  // Some values are refused only in combination: the outline in PolygonFlattenedByItsScale has an
  // area in the asset, but the object's yScale of 1e-6 squeezes it to none. Others follow from
  // their numbers: 70000 is over 65535, the most that 16 category bits hold; 130 numbers are 65
  // points, one over 64; and the corners 0,0 10,10 20,20 30,30 lie on one line.
  EXPECT_FALSE(nv::level::parse(GetParam().text(), "levels/level3.json", d, &error));
  EXPECT_EQ(error, GetParam().error);
  // After a refusal the description must hold no layers, so a caller that overlooks the false
  // result does not find half a level in it.
  EXPECT_TRUE(d.layers.empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, BrokenLevel, ::testing::Values(
  BrokenCase{"Empty", [] { return std::string(); },
    "levels/level3.json: not JSON: parse error at line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
  BrokenCase{"CutShort", [] { return fixtureLevel().dump().substr(0, 200); },
    "levels/level3.json: not JSON: parse error at line 1, column 201: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
  BrokenCase{"NotARecord", [] { return std::string("[1, 2]"); },
    "levels/level3.json: the file must hold one record"},
  BrokenCase{"DeeplyNested", [] { return std::string(100000, '[') + std::string(100000, ']'); },
    "levels/level3.json: not a level: lists and records nest too deeply"},
  BrokenCase{"NoLayers", [] { return with([](Json& j) { j.erase("layers"); }); },
    "levels/level3.json: missing field \"layers\""},
  BrokenCase{"FiveLayers", [] { return with([](Json& j) { j["layers"].erase(3); }); },
    "levels/level3.json: there must be 6 layers (LayerBg, adds, player, rocks, enemies, boss), not 5"},
  BrokenCase{"LayersSwapped", [] { return with([](Json& j) { std::swap(j["layers"][3], j["layers"][4]); }); },
    "levels/level3.json: layers[3]: layer 4 must be \"rocks\", not \"enemies\""},
  BrokenCase{"UnknownAsset", [] { return with([](Json& j) { j["layers"][4]["objects"][0]["assetName"] = "enemyX_png"; }); },
    "levels/level3.json: layers[4].objects[0] (img_2): assetName \"enemyX_png\" is not in assets"},
  BrokenCase{"NoPlayer", [] { return with([](Json& j) { j["layers"][2]["objects"][0]["name"] = "ship"; }); },
    "levels/level3.json: layer \"player\" has no object named \"player\""},
  BrokenCase{"NoLast", [] { return with([](Json& j) { j["layers"][4]["objects"].erase(1); }); },
    "levels/level3.json: layer \"enemies\" has no object named \"last\""},
  BrokenCase{"NoBoss", [] { return with([](Json& j) { j["layers"][5]["objects"] = Json::array(); }); },
    "levels/level3.json: layer \"boss\" has no object named \"boss\""},
  BrokenCase{"XAsText", [] { return with([](Json& j) { j["layers"][4]["objects"][0]["x"] = "1400"; }); },
    "levels/level3.json: layers[4].objects[0] (img_2): \"x\" must be a number"},
  BrokenCase{"MissingY", [] { return with([](Json& j) { j["layers"][4]["objects"][1].erase("y"); }); },
    "levels/level3.json: layers[4].objects[1] (last): missing field \"y\""},
  BrokenCase{"NameNotText", [] { return with([](Json& j) { j["layers"][0]["objects"][0]["name"] = 7; }); },
    "levels/level3.json: layers[0].objects[0]: \"name\" must be text"},
  BrokenCase{"ZeroScale", [] { return with([](Json& j) { j["layers"][0]["objects"][0]["xScale"] = 0; }); },
    "levels/level3.json: layers[0].objects[0] (img_1): \"xScale\" is 0, outside (0, 1000]"},
  BrokenCase{"PropertyNotText", [] { return with([](Json& j) { j["layers"][4]["objects"][0]["properties"]["cHP"] = 220; }); },
    "levels/level3.json: layers[4].objects[0] (img_2): properties.\"cHP\" must be text"},
  BrokenCase{"NameTwiceInALayer", [] { return with([](Json& j) { j["layers"][4]["objects"][0]["name"] = "last"; }); },
    "levels/level3.json: layers[4].objects[1] (last): the name is used twice in layer \"enemies\""},
  BrokenCase{"AssetNameDiffersFromKey", [] { return with([](Json& j) { j["assets"]["enemy_png"]["name"] = "enemy2_png"; }); },
    "levels/level3.json: assets[\"enemy_png\"]: \"name\" \"enemy2_png\" differs from its key"},
  BrokenCase{"AssetFileOutsideImages", [] { return with([](Json& j) { j["assets"]["enemy_png"]["file"] = "../../etc/passwd"; }); },
    "levels/level3.json: assets[\"enemy_png\"]: \"file\" \"../../etc/passwd\" is not a plain file name"},
  BrokenCase{"AssetExtraNotText", [] { return with([](Json& j) { j["assets"]["ship_new_png"]["cHP"] = 100; }); },
    "levels/level3.json: assets[\"ship_new_png\"]: \"cHP\" must be text"},
  BrokenCase{"UnknownBodyType", [] { return with([](Json& j) { j["assets"]["enemy_png"]["physics"]["bodyType"] = "floaty"; }); },
    "levels/level3.json: assets[\"enemy_png\"].physics: \"bodyType\" \"floaty\" is not static, dynamic or kinematic"},
  BrokenCase{"BodyWithoutShapes", [] { return with([](Json& j) { j["assets"]["enemy_png"]["physics"]["shapes"] = Json::array(); }); },
    "levels/level3.json: assets[\"enemy_png\"].physics: a body is enabled but has no shapes"},
  BrokenCase{"PolygonOfTwoVertices", [] { return with([](Json& j) { j["assets"]["enemy_png"]["physics"]["shapes"][0]["shape"] = {0, 0, 5, 5}; }); },
    "levels/level3.json: assets[\"enemy_png\"].physics.shapes[0]: \"shape\" must hold 3 to 8 vertices as x, y pairs (has 4 numbers)"},
  BrokenCase{"PolygonOfNineVertices", [] { return with([](Json& j) { j["assets"]["enemy_png"]["physics"]["shapes"][0]["shape"] = std::vector<int>(18, 1); }); },
    "levels/level3.json: assets[\"enemy_png\"].physics.shapes[0]: \"shape\" must hold 3 to 8 vertices as x, y pairs (has 18 numbers)"},
  BrokenCase{"FlatPolygon", [] { return with([](Json& j) { j["assets"]["enemy_png"]["physics"]["shapes"][0]["shape"] = {0, 0, 10, 10, 20, 20, 30, 30}; }); },
    "levels/level3.json: assets[\"enemy_png\"].physics.shapes[0]: \"shape\": the polygon has no area"},
  BrokenCase{"PolygonFlattenedByItsScale", [] { return with([](Json& j) { j["layers"][4]["objects"][0]["yScale"] = 1e-6; }); },
    "levels/level3.json: layers[4].objects[0] (img_2): the outline of \"enemy_png\" at this scale: the polygon has no area"},
  BrokenCase{"RoundWithoutRadius", [] { return with([](Json& j) { j["assets"]["enemy_png"]["physics"]["shapes"][0]["bodyShape"] = "Round"; }); },
    "levels/level3.json: assets[\"enemy_png\"].physics.shapes[0]: \"radius\" must be above 0"},
  BrokenCase{"CategoryTooBig", [] { return with([](Json& j) { j["assets"]["enemy_png"]["physics"]["shapes"][0]["categoryBits"] = 70000; }); },
    "levels/level3.json: assets[\"enemy_png\"].physics.shapes[0]: \"categoryBits\" is 70000, outside [0, 65535]"},
  BrokenCase{"SpeedNotARecord", [] { return with([](Json& j) { j["layers"][1]["speed"] = 2; }); },
    "levels/level3.json: layers[1]: \"speed\" must be a record"},
  BrokenCase{"FarAway", [] { return with([](Json& j) { j["layers"][4]["objects"][0]["x"] = 1e300; }); },
    "levels/level3.json: layers[4].objects[0] (img_2): \"x\" is 1e+300, outside [-1000000, 1000000]"},
  BrokenCase{"FollowsAMissingPath", [] { return withPath([](Json&, Json& f) { f["path"] = "route9"; }); },
    "levels/level3.json: layers[4].objects[0] (img_2): followPathProps.path \"route9\" names no path object of the level"},
  BrokenCase{"FollowsAnImage", [] { return withPath([](Json&, Json& f) { f["path"] = "img_1"; }); },
    "levels/level3.json: layers[4].objects[0] (img_2): followPathProps.path \"img_1\" names no path object of the level"},
  BrokenCase{"FollowsWithoutSpeed", [] { return withPath([](Json&, Json& f) { f.erase("speed"); }); },
    "levels/level3.json: layers[4].objects[0] (img_2).followPathProps: missing field \"speed\""},
  BrokenCase{"FollowsAtZeroSpeed", [] { return withPath([](Json&, Json& f) { f["speed"] = 0; }); },
    "levels/level3.json: layers[4].objects[0] (img_2).followPathProps: \"speed\" is 0, outside (0, 100000]"},
  BrokenCase{"SpeedWithoutAPathBelowZero", [] { return withPath([](Json&, Json& f) { f["path"] = ""; f["speed"] = -1; }); },
    "levels/level3.json: layers[4].objects[0] (img_2).followPathProps: \"speed\" is -1, outside [0, 100000]"},
  BrokenCase{"FarMoreObjectsThanAnyLevel", [] { return with([](Json& j) {
      // 6 + 995 = 1001, one over the cap. The added names and places are valid, so the count is
      // the only rule broken.
      for (int i = 0; i < 995; ++i)
        j["layers"][1]["objects"].push_back(objectRecord("deco" + std::to_string(i), "add (1)_png", 10 * i, 300)); }); },
    "levels/level3.json: the layers hold 1001 objects, more than the 1000 a level may hold"},
  BrokenCase{"FollowsWithAnUnknownField", [] { return withPath([](Json&, Json& f) { f["loop"] = true; }); },
    "levels/level3.json: layers[4].objects[0] (img_2).followPathProps: unknown field \"loop\" (the fields are path, autoStart, speed)"},
  BrokenCase{"FollowBlockNotARecord", [] { return withPath([](Json&, Json& f) { f = "route1"; }); },
    "levels/level3.json: layers[4].objects[0] (img_2): \"followPathProps\" must be a record"},
  BrokenCase{"PathOfOnePoint", [] { return withPath([](Json& p, Json&) { p["points"] = {0, 0}; }); },
    "levels/level3.json: layers[1].objects[1] (route1): \"points\" must hold 2 to 64 points as x, y pairs (has 2 numbers)"},
  BrokenCase{"PathWithAHalfPoint", [] { return withPath([](Json& p, Json&) { p["points"] = {0, 0, 10}; }); },
    "levels/level3.json: layers[1].objects[1] (route1): \"points\" must hold 2 to 64 points as x, y pairs (has 3 numbers)"},
  BrokenCase{"PathOfTooManyPoints", [] { return withPath([](Json& p, Json&) { p["points"] = std::vector<int>(130, 1); }); },
    "levels/level3.json: layers[1].objects[1] (route1): \"points\" must hold 2 to 64 points as x, y pairs (has 130 numbers)"},
  BrokenCase{"PathPointAsText", [] { return withPath([](Json& p, Json&) { p["points"][2] = "10"; }); },
    "levels/level3.json: layers[1].objects[1] (route1): \"points\" must hold numbers within 1000000"},
  BrokenCase{"PathOfNoLength", [] { return withPath([](Json& p, Json&) { p["points"] = {5, 5, 5, 5, 5, 5}; }); },
    "levels/level3.json: layers[1].objects[1] (route1): \"points\" all lie at one place: the path has no length"},
  BrokenCase{"PathWithoutPoints", [] { return withPath([](Json& p, Json&) { p.erase("points"); }); },
    "levels/level3.json: layers[1].objects[1] (route1): missing field \"points\""},
  BrokenCase{"PathNamedLikeAnEnemy", [] { return withPath([](Json& p, Json& f) { p["name"] = "last"; f["path"] = "last"; }); },
    "levels/level3.json: layers[4].objects[1] (last): a path has this name, and a path's name must be the only object of that name in the level"},
  BrokenCase{"TwoPathsOfOneName", [] { return with([](Json& j) {
      // The two paths are in different layers, where two images may share a name. Paths may not,
      // because a follower gives its path's name without a layer.
      j["layers"][0]["objects"].push_back(pathRecord("route1", 0, 0, {0, 0, 10, 0}));
      j["layers"][5]["objects"].push_back(pathRecord("route1", 0, 0, {0, 0, 0, 10})); }); },
    "levels/level3.json: layers[0].objects[1] (route1): a path has this name, and a path's name must be the only object of that name in the level"}
), [](const auto& info) { return std::string(info.param.label); });
// clang-format on

TEST(LevelLoad, MissingFileAndBadNamesAreReportedNotFollowed) {
  // loadDescription takes a level name, not a path, and finds the file under levels itself. A name
  // with ../ in it would lead out of that folder, so it gets a line of its own instead of the one
  // for a file that cannot be read.
  Description d;
  std::string error;
  EXPECT_FALSE(nv::level::loadDescription("nosuchlevel", d, &error));
  EXPECT_EQ(error, "levels/nosuchlevel.json: cannot read the file (No such file or directory)");
  EXPECT_FALSE(nv::level::loadDescription("../secret", d, &error));
  EXPECT_EQ(error, "levels/../secret.json: not a level name");
}
