// Built levels: what each object gets from its records, the layer order, lookups and removal by
// layer and name, the parallax move, and removal of the whole level.
#include <unordered_map>

#include "engine/app/app.h"
#include "engine/level/level.h"
#include "engine/physics/physics.h"
#include "level/level_fixture.h"

using nv::level::Level;

// Builds the fixture level anew for each test and checks that nothing of it stays behind. SetUp
// parses the fixture's text and builds from it, the tests act on level, and TearDown removes the
// level and looks at the counts of display objects and physics bodies. A test may remove the level
// itself, since a second remove changes nothing.
class BuiltLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    nv::physics::reset();
    // Counted before the build, because other display objects may be alive by then. The body count
    // is compared with 0 instead, which relies on the reset above.
    objectsBefore = nv::display::liveObjects();
    std::string error;
    ASSERT_TRUE(
        nv::level::parse(fixtureLevel().dump(), "levels/testlevel.json", description, &error))
        << error;
    level = nv::level::build(description, [this](nv::Object& obj, const nv::level::ObjectRecord&,
                                                 nv::level::Layer& layer) {
      // The layer name is part of the entry because both LayerBg and adds hold an img_1. The
      // callback runs once per object made, so the list also records the build order.
      made.push_back(layer.name + "/" + obj.name);
    });
  }
  void TearDown() override {
    level->remove();
    EXPECT_EQ(nv::display::liveObjects(), objectsBefore);
    EXPECT_EQ(nv::physics::liveBodies(), 0u);
  }

  size_t objectsBefore = 0;
  nv::level::Description description;
  std::unique_ptr<Level> level;
  std::vector<std::string> made;
};

TEST_F(BuiltLevel, LayersStandInPositionOrderEvenWhenEmpty) {
  // layer(n) counts from 1 while layers[i] counts from 0: layer(4) is layers[3]. Positions 0 and 7
  // fall outside the six and give null, as an unknown name does.
  ASSERT_EQ(level->layers.size(), 6u);
  EXPECT_EQ(level->layer(4)->name, "rocks");
  EXPECT_TRUE(level->layer(4)->objects.empty());
  EXPECT_EQ(level->layer(5), level->layer("enemies"));
  EXPECT_EQ(level->layer(0), nullptr);
  EXPECT_EQ(level->layer(7), nullptr);
  EXPECT_EQ(level->layer("nosuch"), nullptr);
  // Drawn in position order: the layer groups are the level group's children in that order.
  const auto& kids = level->group->children();
  ASSERT_EQ(kids.size(), 6u);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(kids[i], level->layers[i].group.get());
  EXPECT_EQ(made, (std::vector<std::string>{"LayerBg/img_1", "adds/img_1", "player/player",
                                            "enemies/img_2", "enemies/last", "boss/boss"}));
}

TEST_F(BuiltLevel, ObjectsTakeTheirPlacedSizePlaceAndBody) {
  auto tile = level->find("LayerBg", "img_1");
  ASSERT_TRUE(tile);
  // The record's scale is worked into the size, 1280 * 1.15625 = 1480 by 800 * 1.3175 = 1054, and
  // xScale stays 1.
  EXPECT_DOUBLE_EQ(tile->width, 1280 * 1.15625);
  EXPECT_DOUBLE_EQ(tile->height, 800 * 1.3175);
  EXPECT_EQ(tile->xScale, 1);
  EXPECT_FALSE(nv::physics::hasBody(tile.get()));
  auto deco = level->find("adds", "img_1");
  EXPECT_EQ(deco->rotation, 30);
  EXPECT_EQ(deco->alpha, 1);
  auto ship = level->find("player", "player");
  EXPECT_TRUE(nv::physics::hasBody(ship.get()));
  EXPECT_EQ(static_cast<nv::Image*>(ship.get())->path, "Images/ship_new.png");
  // Asset extras stay on the asset; the ship's record gets no properties from them.
  EXPECT_TRUE(description.layers[2].objects.at(0).properties.empty());
  EXPECT_EQ(level->assets[1].extra.size(), 2u);
  auto last = level->find("enemies", "last");
  EXPECT_EQ(last->y, -54);
  EXPECT_EQ(nv::physics::liveBodies(), 4u);
}

TEST_F(BuiltLevel, SameNameInTwoLayersNeverConfusesLookupsOrRemoval) {
  auto tile = level->find("LayerBg", "img_1");
  auto deco = level->find("adds", "img_1");
  ASSERT_TRUE(tile && deco);
  EXPECT_FALSE(tile == deco);
  level->removeObject("adds", "img_1");
  // The handle of a removed object tests false, while the tile of the same name keeps its object.
  // findAnywhere then has a single img_1 left to find.
  EXPECT_FALSE(deco);
  EXPECT_TRUE(tile);
  EXPECT_TRUE(level->layer("adds")->objects.empty());
  EXPECT_EQ(level->findAnywhere("img_1"), tile);
}

TEST_F(BuiltLevel, RemovingANameAlreadyGoneChangesNothing) {
  level->removeObject("enemies", "img_2");
  size_t live = nv::display::liveObjects();
  // Three misses in turn: a name already removed, a name the layer does not hold, and a layer that
  // does not exist.
  level->removeObject("enemies", "img_2");
  level->removeObject("rocks", "img_2");
  level->removeObject("nosuch", "last");
  EXPECT_EQ(nv::display::liveObjects(), live);
  EXPECT_EQ(level->layer("enemies")->objects.size(), 1u);
  EXPECT_TRUE(level->find("enemies", "last"));
}

TEST_F(BuiltLevel, MoveShiftsObjectsByLayerSpeedOnlyOnceSetUp) {
  auto tile = level->find("LayerBg", "img_1");
  auto deco = level->find("adds", "img_1");
  auto ship = level->find("player", "player");
  auto last = level->find("enemies", "last");
  level->move(0.25, 0, 1000);
  EXPECT_EQ(tile->x, 612);  // not set up yet
  level->setUpParallax();
  EXPECT_TRUE(level->parallaxInfinite);
  level->move(0.25, 0, 1000);
  // The shift is speed times time times the layer's factor: 0.25 * 1000 = 250, of which LayerBg
  // takes a tenth (25), adds a fifth (50), enemies half (125) and player none. Starting from 612
  // also shows that the earlier move was not saved up.
  EXPECT_DOUBLE_EQ(tile->x, 612 - 25);
  EXPECT_DOUBLE_EQ(deco->x, 900 - 50);
  EXPECT_DOUBLE_EQ(last->x, 2000 - 125);
  EXPECT_EQ(ship->x, 154);
  EXPECT_EQ(last->y, -54);
  EXPECT_EQ(level->layer(1)->group->x, 0);  // objects move, not the layer
}

TEST_F(BuiltLevel, ObjectsMovedToOtherGroupsStillScrollAndGoWithTheLevel) {
  auto elsewhere = nv::display::newGroup();
  auto last = level->find("enemies", "last");
  // Only the display parent changes. The level still lists the object under enemies, so scrolling,
  // find and remove keep reaching it.
  elsewhere->insert(last.get());
  level->setUpParallax();
  level->move(0.25, 0, 100);
  EXPECT_DOUBLE_EQ(last->x, 2000 - 12.5);
  EXPECT_EQ(level->find("enemies", "last"), last);
  level->remove();
  EXPECT_FALSE(last);
  EXPECT_EQ(elsewhere->numChildren(), 0u);
  // The test made this group, so it outlives level->remove() and must go here, or TearDown would
  // count one object too many.
  nv::remove(elsewhere);
}

TEST_F(BuiltLevel, RemoveIsSafeTwiceAndAfterTheStageLostTheGroup) {
  nv::remove(level->layer("boss")->group);  // gone behind the level's back
  // The first remove meets a layer whose group is already gone, the second a level with nothing
  // left.
  level->remove();
  level->remove();
  EXPECT_TRUE(level->isRemoved());
  EXPECT_FALSE(level->find("enemies", "last"));
  level->move(1, 1, 1000);
}

TEST_F(BuiltLevel, ScrolledEnemyMeetsTheShipWhereTheOutlinesTouch) {
  std::vector<std::string> seen;
  auto ship = level->find("player", "player");
  nv::physics::setCollisionListener(ship.get(), [&](const nv::physics::CollisionEvent& e) {
    seen.push_back(std::string(nv::physics::phaseName(e.phase)) + " " + e.other->name);
  });
  auto enemy = level->find("enemies", "img_2");
  // The sum below holds only with the nose and the point at one height, so that x alone decides
  // the contact.
  enemy->y = 384;
  level->setUpParallax();
  // Ship nose at 154 + 120, enemy's left point at x - 90: they meet when x < 364.
  while (enemy->x > 380) {
    // Each round moves the enemy by 0.25 * 16.67 * 0.5, about 2.08, then steps a frame so that a
    // contact can be reported. The loop ends near 379, still short of 364.
    level->move(0.25, 0, 1000.0 / 60);
    nv::app::stepFrame();
  }
  EXPECT_TRUE(seen.empty());
  while (enemy->x > 340) {
    level->move(0.25, 0, 1000.0 / 60);
    nv::app::stepFrame();
  }
  // Several frames of overlap follow the first touch, yet the listener may hear of it only once.
  EXPECT_EQ(seen, (std::vector<std::string>{"began img_2"}));
}

TEST(LevelRebuild, EachBuildMakesNewObjectsAtTheirStartValues) {
  nv::level::Description d;
  std::string error;
  ASSERT_TRUE(nv::level::parse(fixtureLevel().dump(), "t.json", d, &error)) << error;
  // What the game keeps for each object made, from its record's properties, by its handle.
  using Props = std::unordered_map<std::string, std::string>;
  std::unordered_map<uint64_t, Props> kept;
  auto setProps = [&kept](nv::Object& obj, const nv::level::ObjectRecord& rec, nv::level::Layer&) {
    for (const auto& [k, v] : rec.properties) kept[obj.handleKey()][k] = v;
  };
  auto first = nv::level::build(d, setProps);
  auto e = first->find("enemies", "img_2");
  kept[e->handleKey()]["HP"] = "10";
  kept[e->handleKey()]["changer"] = "2";
  e->x = 5;
  first->remove();
  auto second = nv::level::build(d, setProps);
  auto again = second->find("enemies", "img_2");
  EXPECT_FALSE(e);
  // at() throws when the property is missing, so the second build must have written it. The 10 and
  // the 2 belong to the first object; d still holds the start values.
  EXPECT_EQ(kept[again->handleKey()].at("HP"), "220");
  EXPECT_EQ(kept[again->handleKey()].at("changer"), "1");
  EXPECT_EQ(again->x, 1400);
  second->remove();
}
