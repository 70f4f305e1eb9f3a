// The game's createLevel: the settings every level sets, game properties from the records, the
// parallax set-up, a fresh start on every build, and a broken file that loses nothing.
#include "game/levels/create_level.h"

#include "engine/display/display.h"
#include "engine/physics/physics.h"
#include "level/level_fixture.h"
#include "level/read_level.h"

// Writes the fixture level to its file before each test, because createLevel takes a level name
// and reads the file itself. The tests that build a level remove it again before they end.
class CreateLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    nv::physics::reset();
    writeLevel("testlevel", fixtureLevel().dump(1));
  }
};

TEST_F(CreateLevel, SetsDisplayAndPhysicsDefaultsThatOutliveTheLevel) {
  // Each setting is first given a value other than the one checked later, so a check passes only
  // if createLevel sets it. The level is removed before the checks to show that the settings stay.
  nv::display::setBackground(1, 0, 0);
  nv::display::setDefaultAnchor(0, 0);
  nv::display::setWireframe(true);
  nv::physics::setDrawMode("debug");
  nv::physics::setIterations(1, 1);
  auto level = game::createLevel("testlevel");
  ASSERT_TRUE(level);
  level->remove();
  nv::Color bg = nv::display::background();
  EXPECT_EQ(bg.r + bg.g + bg.b, 0);
  EXPECT_FALSE(nv::display::wireframe());
  EXPECT_EQ(nv::physics::drawMode(), nv::physics::DrawMode::Normal);
  EXPECT_EQ(nv::physics::positionIterations(), 8);
  EXPECT_EQ(nv::physics::velocityIterations(), 3);
  // The default anchor is checked through a new object, which takes it when it is made.
  auto probe = nv::display::newRect(nullptr, 0, 0, 1, 1);
  EXPECT_EQ(probe->anchorX, 0.5);
  EXPECT_EQ(probe->anchorY, 0.5);
  nv::remove(probe);
}

TEST_F(CreateLevel, GivesObjectsTheirGamePropertiesAndMoves) {
  ReadLevel built = createReadLevel("testlevel");
  auto& level = built.level;
  ASSERT_TRUE(level);
  EXPECT_EQ(level->name, "testlevel");
  EXPECT_TRUE(level->parallaxEnabled);
  EXPECT_TRUE(level->parallaxInfinite);
  EXPECT_EQ(level->canvasWidth, 12800);
  EXPECT_EQ(level->canvasHeight, 800);
  auto e = level->find("enemies", "img_2");
  const game::GameProperties* p = built.of("enemies", "img_2");
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->hasFullHP);
  EXPECT_EQ(p->cHP, 220);
  EXPECT_EQ(p->HP, 220);
  EXPECT_EQ(p->tojest, game::ObjKind::Enemy);
  EXPECT_EQ(p->shooting, 105);
  EXPECT_TRUE(p->changer);
  EXPECT_EQ(p->rot, 0);
  // The states the turret's code does not keep are as an object without them has them.
  const game::GameProperties none;
  EXPECT_EQ(p->trig, none.trig);
  EXPECT_EQ(p->launched, none.launched);
  EXPECT_EQ(p->positioned, none.positioned);
  ASSERT_TRUE(built.of("boss", "boss"));
  EXPECT_EQ(built.of("boss", "boss")->cHP, 2000);
  // The ship's asset carries cHP and HP, but game properties come from the object's own record,
  // and the ship's record has none.
  EXPECT_FALSE(built.of("player", "player"));
  EXPECT_FALSE(built.of("LayerBg", "img_1"));
  level->move(0.25, 0, 1000);
  // The test makes no setUpParallax call, since createLevel has done that. For the enemies layer
  // the shift is 0.25 * 1000 * 0.5 = 125.
  EXPECT_DOUBLE_EQ(e->x, 1400 - 125);
  level->remove();
}

TEST_F(CreateLevel, RebuildingRestoresStartValues) {
  ReadLevel built = createReadLevel("testlevel");
  auto& first = built.level;
  ASSERT_TRUE(first);
  auto e = first->find("enemies", "img_2");
  // Lost hit points, a scroll of 0.25 * 5000 * 0.5 = 625 and a removed object are the changes that
  // a second build from the same file must not show.
  built.read.at(e->handleKey()).HP = -30;
  first->move(0.25, 0, 5000);
  first->removeObject("enemies", "last");
  first->remove();
  ReadLevel rebuilt = createReadLevel("testlevel");
  auto& second = rebuilt.level;
  ASSERT_TRUE(second);
  ASSERT_TRUE(rebuilt.of("enemies", "img_2"));
  EXPECT_EQ(rebuilt.of("enemies", "img_2")->HP, 220);
  EXPECT_EQ(second->find("enemies", "img_2")->x, 1400);
  EXPECT_TRUE(second->find("enemies", "last"));
  second->remove();
}

TEST_F(CreateLevel, BrokenFileGivesItsErrorAndBuildsNothing) {
  Json broken = fixtureLevel("level3");
  broken["layers"][4]["objects"][0]["assetName"] = "enemyX_png";
  writeLevel("level3", broken.dump());
  size_t before = nv::display::liveObjects();
  std::string error;
  EXPECT_FALSE(game::createLevel("level3", &error));
  EXPECT_EQ(error,
            "levels/level3.json: layers[4].objects[0] (img_2): assetName \"enemyX_png\" is not in "
            "assets");
  EXPECT_FALSE(game::createLevel("level99", &error));
  // The second failure replaces the first message in error instead of adding to it. The test
  // writes no level99, so here it is the reading that fails.
  EXPECT_EQ(error, "levels/level99.json: cannot read the file (No such file or directory)");
  EXPECT_EQ(nv::display::liveObjects(), before);
  EXPECT_EQ(nv::physics::liveBodies(), 0u);
}
