// Path following in a mission, through the real "play" scene, on a small level made for the
// test: mission 1's level with three enemies that never fire, two of them on the path "rise"
// (straight up 300 units), one set off at load and one only once it nears the screen.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "play_support/play_fixture.h"
#include "support/temp_dir.h"

using game::play::ps;
using Json = nlohmann::ordered_json;

namespace {

Json idleEnemy(const std::string& name, double x, double y) {
  return Json{
      {"name", name},
      {"objType", "image"},
      {"class", ""},
      {"width", 128},
      {"height", 169},
      {"x", x},
      {"y", y},
      {"xScale", 1},
      {"yScale", 1},
      {"rotation", 0},
      {"enableDrag", false},
      {"referencePoint", 0},
      {"anchorX", 0.5},
      {"anchorY", 0.5},
      {"assetName", "enemy1_png"},
      {"properties", {{"cHP", "60"}, {"HP", "60"}, {"tojest", "enemy"}, {"shooting", "100"}}}};
}

// Mission 1's level with its enemies replaced: "early" follows "rise" from the start at 50 units
// a second, "late" sets off at 150 once it nears the screen, "last" stands far away.
std::string pathLevel() {
  std::ifstream in(std::string(NV_SOURCE_DIR) + "/levels/level1.json");
  Json level = Json::parse(in);
  Json early = idleEnemy("early", 1600, 600), late = idleEnemy("late", 1700, 600);
  early["followPathProps"] = {{"path", "rise"}, {"autoStart", true}, {"speed", 50}};
  late["followPathProps"] = {{"path", "rise"}, {"autoStart", false}, {"speed", 150}};
  level["layers"][4]["objects"] = Json::array({early, late, idleEnemy("last", 11000, 400)});
  level["layers"][1]["objects"].push_back(
      Json{{"name", "rise"}, {"objType", "path"}, {"x", 0}, {"y", 0}, {"points", {0, 0, 0, -300}}});
  return level.dump();
}

class PathMission : public play_test::PlayFixture {
 protected:
  // The game's data with this test's level as mission 1.
  static void SetUpTestSuite() {
    static TempDir data;  // made before the app opens, so it outlives it
    useDataWithOwnLevels(data);
    data.write("levels/level1.json", pathLevel());
    PlayFixture::SetUpTestSuite();
  }

  void SetUp() override {
    PlayFixture::SetUp();
    startMission(1);
    level = ps().currentLevel.get();
    ASSERT_TRUE(level);
    early = level->find("enemies", "early");
    late = level->find("enemies", "late");
    ASSERT_TRUE(early && late);
  }

  bool launched(const nv::Ref<nv::Object>& o) { return ps().of(o.get()).PathLaunched; }

  nv::level::Level* level = nullptr;
  nv::Ref<nv::Object> early, late;
};

TEST_F(PathMission, AutoStartFollowersSetOffAtLoadAndNothingMovesBeforeGo) {
  EXPECT_TRUE(level->isFollowing(early.get()));
  EXPECT_FALSE(level->isFollowing(late.get()));
  EXPECT_FALSE(launched(early));
  EXPECT_FALSE(launched(late));
  ASSERT_TRUE(runToGo());
  EXPECT_EQ(early->y, 600);
  EXPECT_EQ(late->y, 600);
}

// Frame by frame after "GO!": "early" rises 50/60 units a frame, and goes on without a jump when
// it nears the screen; "late" waits until its x < screenRight + 150, then rises 150/60 a frame
// from where it stands, and stops at the path's end.
TEST_F(PathMission, FollowersSetOffNearTheScreenAndRiseAtTheirSpeedUntilThePathEnds) {
  ASSERT_TRUE(runToGo());
  const double mark = game::g().screenRight + 150;
  int lateOn = 0, earlyOn = 0;
  const int kFrames = 420;  // "early" reaches the path's end on frame 360
  for (int frame = 1; frame <= kFrames; ++frame) {
    const double earlyY = early->y, lateY = late->y;
    const bool lateFollowing = level->isFollowing(late.get());
    frames(1);
    if (earlyY > 300) {
      EXPECT_NEAR(early->y, std::max(300.0, earlyY - 50.0 / 60), 1e-9) << "frame " << frame;
    } else {
      EXPECT_NEAR(early->y, 300, 1e-9) << "frame " << frame;
    }
    if (!earlyOn && launched(early)) earlyOn = frame;
    if (!launched(late)) {
      EXPECT_GE(late->x, mark) << "frame " << frame;
      EXPECT_EQ(late->y, 600) << "frame " << frame;
    } else if (!lateOn) {
      lateOn = frame;
      EXPECT_LT(late->x, mark);
      EXPECT_EQ(late->y, 600) << "it sets off from where it stands";
    } else {
      EXPECT_NEAR(late->y, lateFollowing ? std::max(300.0, lateY - 2.5) : lateY, 1e-9)
          << "frame " << frame;
    }
  }
  // x falls 0.125 units a ms: 1600 and 1700 pass 1430 on frames 82 and 130.
  EXPECT_EQ(earlyOn, 82);
  EXPECT_EQ(lateOn, 130);
  EXPECT_NEAR(late->y, 300, 1e-9);
  EXPECT_FALSE(level->isFollowing(late.get()));
  EXPECT_NEAR(early->y, 300, 1e-9);
  EXPECT_NEAR(late->x, 1700 - 0.125 * kFrames * 1000.0 / 60, 1e-6) << "it scrolled all along";
}

TEST_F(PathMission, UnderThePausePanelNoPathMoves) {
  ASSERT_TRUE(runToGo());
  frames(10);
  nv::input::injectKey("back", "down");
  nv::input::injectKey("back", "up");
  frames(1);
  ASSERT_TRUE(ps().gamePaused);
  const double y = early->y;
  frames(120);
  EXPECT_EQ(early->y, y);
  EXPECT_TRUE(level->isFollowing(early.get()));
}

}  // namespace
