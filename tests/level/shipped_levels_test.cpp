// The levels the game ships (the build's data/levels) all read and build with this runtime:
// the fixed objects found by layer and name, and a body on every enemy, the boss and the ship;
// their game properties, and those of the template and the level viewer's demo, pass the
// game's check.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/level/level.h"
#include "engine/physics/physics.h"
#include "game/levels/game_properties.h"
#include "level/level_fixture.h"
#include "support/require.h"

namespace {
// The NV_DATA_DIR environment variable wins over the path compiled in as NV_TEST_DATA_DIR. A file
// that cannot be opened gives an empty string rather than an error, and the tests below take that
// as their signal to skip.
std::string shippedText(const std::string& name) {
  const char* dir = std::getenv("NV_DATA_DIR");
  std::ifstream in(std::string(dir ? dir : NV_TEST_DATA_DIR) + "/levels/" + name + ".json");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
}  // namespace

class ShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevel, ReadsAndBuildsWithItsFixedObjectsAndBodies) {
  std::string name = "level" + std::to_string(GetParam());
  std::string text = shippedText(name);
  NV_SKIP_UNLESS(!text.empty(), "no " << name << ".json in the data folder");
  nv::physics::reset();
  size_t objectsBefore = nv::display::liveObjects();
  nv::level::Description d;
  std::string error;
  ASSERT_TRUE(nv::level::parse(text, "levels/" + name + ".json", d, &error)) << error;
  EXPECT_TRUE(game::checkGameProperties(d, &error)) << error;
  auto level = nv::level::build(d);
  EXPECT_EQ(level->name, name);
  for (const char* layer : {"player", "boss"})
    EXPECT_TRUE(nv::physics::hasBody(level->find(layer, layer).get())) << layer;
  EXPECT_TRUE(level->find("enemies", "last"));
  EXPECT_TRUE(level->layer(4)->objects.empty());
  for (const auto& enemy : level->layer(5)->objects)
    EXPECT_TRUE(nv::physics::hasBody(enemy.get())) << enemy->name;
  level->remove();
  EXPECT_EQ(nv::display::liveObjects(), objectsBefore);
  EXPECT_EQ(nv::physics::liveBodies(), 0u);
}
INSTANTIATE_TEST_SUITE_P(Missions, ShippedLevel, ::testing::Range(1, 16));

TEST(ShippedTemplate, ReadsAsATemplateOnly) {
  std::string text = shippedText("szablon");
  NV_SKIP_UNLESS(!text.empty(), "no szablon.json in the data folder");
  nv::level::Description d;
  std::string error;
  EXPECT_FALSE(nv::level::parse(text, "levels/szablon.json", d, &error));
  EXPECT_TRUE(nv::level::parse(text, "levels/szablon.json", d, &error, {.mission = false}))
      << error;
  EXPECT_TRUE(game::checkGameProperties(d, &error)) << error;
}

// Read as the game reads a level file. Every image it names is one the data has (a missing one
// would be drawn as the placeholder square), and its boss waits beyond every enemy and off the
// first screen, as in the missions, so no shot reaches it before the boss phase.
TEST(ShippedDemo, TheLevelViewersDemoReadsAndPassesTheGamesCheck) {
  nv::level::Description d;
  std::string error;
  ASSERT_TRUE(nv::level::loadDescriptionFile(
      std::string(NV_SOURCE_DIR) + "/tools/levelview/demo_level.json", "demo_level.json", d,
      &error))
      << error;
  EXPECT_TRUE(game::checkGameProperties(d, &error)) << error;
  const char* dir = std::getenv("NV_DATA_DIR");
  for (const auto& a : d.assets)
    EXPECT_TRUE(std::filesystem::is_regular_file(std::string(dir ? dir : NV_TEST_DATA_DIR) +
                                                 "/Images/" + a.file))
        << a.name << " names " << a.file << ", which the data does not have";
  ASSERT_EQ(d.layers[5].objects.size(), 1u);
  const nv::level::ObjectRecord& boss = d.layers[5].objects[0];
  const double bossLeft = boss.x - d.asset(boss.assetName)->width * boss.xScale / 2;
  EXPECT_GT(bossLeft, 1280) << "the boss stands on the first screen";
  for (const auto& e : d.layers[4].objects) EXPECT_GT(boss.x, e.x) << e.name;
}
