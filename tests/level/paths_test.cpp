// Path following in a built level: path objects, the followPathProps each object carries, the
// start of autoStart followers, and the motion along a path's shape on top of the scroll.
#include <cmath>

#include "engine/level/level.h"
#include "engine/physics/physics.h"
#include "level/level_fixture.h"

using nv::level::Level;

namespace {

// The fixture level with two paths: "dive" among the decorations (straight down 300, then left
// 400) and "hook" in the boss layer; img_2 follows "dive" from the start, "last" follows "hook"
// when the game starts it.
Json pathLevel() {
  Json j = fixtureLevel();
  j["layers"][1]["objects"].push_back(pathRecord("dive", 800, 100, {0, 0, 0, 300, -400, 300}));
  j["layers"][5]["objects"].push_back(pathRecord("hook", 0, 0, {10, 10, 70, 90}));
  j["layers"][4]["objects"][0]["followPathProps"] = {
      {"path", "dive"}, {"autoStart", true}, {"speed", 100}};
  j["layers"][4]["objects"][1]["followPathProps"] = {
      {"path", "hook"}, {"autoStart", false}, {"speed", 50}};
  return j;
}

class LevelPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    nv::physics::reset();
    objectsBefore = nv::display::liveObjects();
    std::string error;
    ASSERT_TRUE(nv::level::parse(pathLevel().dump(), "levels/paths.json", description, &error))
        << error;
    level = nv::level::build(description);
    level->setUpParallax();
    diver = level->find("enemies", "img_2");
    last = level->find("enemies", "last");
    ASSERT_TRUE(diver && last);
  }
  void TearDown() override {
    level->remove();
    EXPECT_FALSE(level->isFollowing(diver.get()));
    EXPECT_EQ(nv::display::liveObjects(), objectsBefore);
  }

  size_t objectsBefore = 0;
  nv::level::Description description;
  std::unique_ptr<Level> level;
  nv::Ref<nv::Object> diver, last;
};

TEST_F(LevelPaths, PathObjectsAreUnseenShapesFoundByNameThatScrollWithTheirLayer) {
  nv::Ref<nv::Object> dive = level->findAnywhere("dive");
  ASSERT_TRUE(dive);
  EXPECT_EQ(level->find("adds", "dive"), dive);
  EXPECT_FALSE(dive->isVisible);
  EXPECT_FALSE(nv::physics::hasBody(dive.get()));
  ASSERT_NE(level->pathPoints(dive.get()), nullptr);
  EXPECT_EQ(*level->pathPoints(dive.get()), (std::vector<double>{0, 0, 0, 300, -400, 300}));
  EXPECT_EQ(level->pathPoints(diver.get()), nullptr);
  level->move(0.25, 0, 1000);  // the "adds" layer moves 50 units a second
  EXPECT_DOUBLE_EQ(dive->x, 750);
}

TEST_F(LevelPaths, ObjectsCarryTheirFollowPathPropsAndOnlyAutoStartOnesSetOffAtLoad) {
  const nv::level::FollowPathProps* props = level->followPathProps(diver.get());
  ASSERT_NE(props, nullptr);
  EXPECT_EQ(props->path, "dive");
  EXPECT_TRUE(props->autoStart);
  EXPECT_EQ(props->speed, 100);
  ASSERT_NE(level->followPathProps(last.get()), nullptr);
  EXPECT_EQ(level->followPathProps(last.get())->path, "hook");
  EXPECT_EQ(level->followPathProps(level->find("boss", "boss").get()), nullptr);

  EXPECT_FALSE(level->isFollowing(diver.get()));
  level->startPathFollowing();
  EXPECT_TRUE(level->isFollowing(diver.get()));
  EXPECT_FALSE(level->isFollowing(last.get()));
  // Starting does not move anything: the follower sets off from where it stands.
  EXPECT_EQ(diver->x, 1400);
  EXPECT_EQ(diver->y, 400);
}

// The follower moves by the path's change over the distance covered (speed x time), from where
// it stood, and stops at the path's end.
TEST_F(LevelPaths, FollowersMoveAlongTheShapeAtTheirSpeedAndStopAtItsEnd) {
  level->startPathFollowing();
  struct Step {
    double ms;
    double x, y;  // where img_2 stands afterwards (it started at 1400, 400)
    bool following;
  };
  const Step steps[] = {
      {1000, 1400, 500, true},   // 100 units down
      {2000, 1400, 700, true},   // the corner
      {500, 1350, 700, true},    // then left
      {3500, 1000, 700, false},  // 350 more would pass the end: it stops at the last point
      {1000, 1000, 700, false},
  };
  for (const Step& s : steps) {
    level->stepPaths(s.ms);
    EXPECT_NEAR(diver->x, s.x, 1e-9) << "after " << s.ms << " ms";
    EXPECT_NEAR(diver->y, s.y, 1e-9) << "after " << s.ms << " ms";
    EXPECT_EQ(level->isFollowing(diver.get()), s.following) << "after " << s.ms << " ms";
  }
}

TEST_F(LevelPaths, FollowingAddsToTheScrollAndIgnoresWhereThePathObjectHasMoved) {
  nv::Ref<nv::Object> hook = level->findAnywhere("hook");
  ASSERT_TRUE(level->followPath(last, hook, *level->followPathProps(last.get())));
  hook->x += 5000;            // the shape counts, not the path object's place
  level->move(0.25, 0, 400);  // enemies scroll 0.125 units a ms: 50 left
  level->stepPaths(1000);     // 50 units along (60, 80) / 100
  EXPECT_NEAR(last->x, 2000 - 50 + 30, 1e-9);
  EXPECT_NEAR(last->y, -54 + 40, 1e-9);
}

TEST_F(LevelPaths, AStartOnThePathItFollowsGoesOnAndAnotherPathStartsAfresh) {
  level->startPathFollowing();
  level->stepPaths(1000);
  ASSERT_EQ(diver->y, 500);
  nv::Ref<nv::Object> dive = level->findAnywhere("dive"), hook = level->findAnywhere("hook");
  EXPECT_TRUE(level->followPath(diver, dive, *level->followPathProps(diver.get())));
  level->stepPaths(2500);  // from 100 along to 350: past the corner and 50 to the left
  EXPECT_NEAR(diver->x, 1350, 1e-9) << "restarted instead of going on";
  EXPECT_NEAR(diver->y, 700, 1e-9);
  EXPECT_TRUE(level->followPath(diver, hook, {.path = "hook", .speed = 100}));
  level->stepPaths(1000);  // along "hook" from its first point: (60, 80)
  EXPECT_NEAR(diver->x, 1410, 1e-9);
  EXPECT_NEAR(diver->y, 780, 1e-9);
  // What is not a path is never followed.
  EXPECT_FALSE(level->followPath(last, diver, {.path = "img_2", .speed = 100}));
  EXPECT_FALSE(level->isFollowing(last.get()));
}

TEST_F(LevelPaths, RemovedFollowersAndRemovedPathsLeaveNothingBehind) {
  level->startPathFollowing();
  nv::Ref<nv::Object> hook = level->findAnywhere("hook");
  ASSERT_TRUE(level->followPath(last, hook, *level->followPathProps(last.get())));
  level->removeObject("boss", "hook");  // the follower keeps the shape it set off on
  level->stepPaths(1000);
  EXPECT_NEAR(last->y, -54 + 40, 1e-9);
  level->removeObject("enemies", "img_2");
  level->stepPaths(500);
  EXPECT_FALSE(level->isFollowing(diver.get()));
  EXPECT_TRUE(level->isFollowing(last.get()));
  EXPECT_NEAR(last->y, -54 + 60, 1e-9);
}

}  // namespace
