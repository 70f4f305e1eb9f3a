// Level files a mission cannot play, through the real "play" scene: game properties it could not
// act on (a boss whose hit points are no number would fall to the first shot and pay the
// completion) refuse the mission with one line naming file, object and field, show "Mission not
// available" and keep the record. And an HP bar whose hit points went wrong in play stays a bar
// and is drawn.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/play/combat.h"
#include "play_support/play_fixture.h"
#include "support/temp_dir.h"

using game::g;
using game::play::ps;
using Json = nlohmann::ordered_json;

namespace {

Json missionOne() {
  std::ifstream in(std::string(NV_SOURCE_DIR) + "/levels/level1.json");
  return Json::parse(in);
}

Json& bossProps(Json& level) { return level["layers"][5]["objects"][0]["properties"]; }

struct Fault {
  int mission;  // the level file it is written as
  const char* what;
  void (*breakIt)(Json&);
  const char* line;  // what the log says of it, after "levels/level<mission>.json: "
};

const Fault kFaults[] = {
    {2, "boss hit points no number",
     [](Json& l) { bossProps(l)["cHP"] = bossProps(l)["HP"] = "abc"; },
     "layers[5].objects[0] (boss): properties.cHP \"abc\" is not a number of hit points"},
    {3, "boss code nothing runs", [](Json& l) { bossProps(l)["shooting"] = "299"; },
     "layers[5].objects[0] (boss): properties.shooting \"299\" is no boss code"},
    {4, "enemy hit points beyond any level",
     [](Json& l) {
       Json& p = l["layers"][4]["objects"][0]["properties"];
       p["cHP"] = p["HP"] = "1e308";
     },
     "layers[4].objects[0] (img_58): properties.cHP \"1e308\" is not a number of hit points"},
    {5, "enemy without properties",
     [](Json& l) { l["layers"][4]["objects"][3].erase("properties"); },
     "layers[4].objects[3] (img_61): has no game properties"},
    {6, "far more objects than any level",
     [](Json& l) {
       Json& enemies = l["layers"][4]["objects"];
       const Json model = enemies[0];
       for (int i = 0; i < 1000; ++i) {
         Json e = model;
         e["name"] = "copy_" + std::to_string(i);
         enemies.push_back(e);
       }
     },
     "the layers hold 1068 objects, more than the 1000 a level may hold"},
};

class LevelFaults : public play_test::PlayFixture {
 protected:
  // The game's data with mission 1's level as it ships and broken copies of it as missions 2 on.
  static void SetUpTestSuite() {
    static TempDir data;  // made before the app opens, so it outlives it
    useDataWithOwnLevels(data);
    data.write("levels/level1.json", missionOne().dump());
    for (const Fault& f : kFaults) {
      Json level = missionOne();
      f.breakIt(level);
      data.write("levels/level" + std::to_string(f.mission) + ".json", level.dump());
    }
    PlayFixture::SetUpTestSuite();
  }
};

TEST_F(LevelFaults, EachIsRefusedInOneLineAndTheMissionIsNotAvailable) {
  for (const Fault& f : kFaults) {
    SCOPED_TRACE(f.what);
    const double credits = g().playerData.credits = 4321;
    game::savePlayerData();
    g().mission_selected = f.mission;
    testing::internal::CaptureStderr();
    nv::scene::gotoScene("play");
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string file = "levels/level" + std::to_string(f.mission) + ".json: ";
    const size_t at = said.find(file + f.line);
    EXPECT_NE(at, std::string::npos) << said;
    EXPECT_EQ(at, said.rfind(file)) << "told once:\n" << said;
    const auto alerts = nv::native::openAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Mission not available");
    closeAlerts();
    EXPECT_EQ(nv::scene::current(), "playmenu");
    EXPECT_EQ(g().playerData.credits, credits);
    EXPECT_EQ(g().playerData.missionCompleted[f.mission], false);
  }
}

// Hit points changed in play to values no level gives: the bar keeps within its object's width,
// and the frame with it is drawn.
TEST_F(LevelFaults, AnHPBarOfBrokenHitPointsStaysWithinItsObjectAndIsDrawn) {
  startMission(1);
  ASSERT_TRUE(runToGo());
  nv::Object* enemy = ps().currentLevel->layer(5)->objects.at(0).get();
  ASSERT_TRUE(enemy);
  nv::Rect* bar = ps().of(enemy).rect.get();
  ASSERT_TRUE(bar);
  const TempDir shots;
  struct Case {
    double hp, chp;
    double share;
  };
  for (const Case& c : {Case{1e308, 60, 1}, Case{1e300, 1e-300, 1}, Case{-50, 60, 0},
                        Case{30, 60, 0.5}, Case{60, 0, 0}}) {
    enemy->x = 640;  // on the screen, where the bar is drawn
    game::play::setCurrentHP(enemy, c.hp);
    game::play::setFullHP(enemy, c.chp);
    frames(1);
    EXPECT_DOUBLE_EQ(bar->width, enemy->width * c.share) << c.hp << " of " << c.chp;
    EXPECT_TRUE(nv::app::renderPng(shots.file("frame.png")));
  }
}

}  // namespace
