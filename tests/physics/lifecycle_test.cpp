// Body lifecycle against collisions: removal inside listeners, removal of objects and bodies,
// inactive bodies and the freeze, outlines that cannot be made.
#include "physics/physics_fixture.h"

using nv::physics::BodyType;
using Strings = std::vector<std::string>;

// All three boxes lie on one spot, so a single step finds two contacts for the shot. The two
// static bodies do not meet each other, which leaves the shot's contacts as the sole source of
// events.
TEST_F(PhysicsTest, ListenerRemovingItsOwnObjectStopsEveryLaterEvent) {
  auto shot = box("shot", 100, 100);
  auto rock = box("rock", 100, 100);
  auto other = box("other", 100, 100);
  body(shot);
  body(rock, sensor(BodyType::Static));
  body(other, sensor(BodyType::Static));
  // Set after body(), which gives the object the logging listener; this one takes its place.
  nv::physics::setCollisionListener(shot.get(), [&](const nv::physics::CollisionEvent& e) {
    log.push_back("shot hit " + e.other->name);
    nv::remove(e.self);
  });
  int globals = 0;
  nv::physics::addGlobalListener([&](const nv::physics::CollisionEvent&) { ++globals; });
  frames(3);
  // The shot met two bodies in one step; it saw the first and nothing after its removal.
  ASSERT_EQ(log.size(), 1u);
  // Which of the two contacts comes first is left open, so the check covers the start of the text
  // and not the name.
  EXPECT_EQ(log[0].rfind("shot hit ", 0), 0u);
  // The object's own listener runs ahead of the global ones. As it removes the shot, they hear
  // nothing, not even of the contact that was being reported.
  EXPECT_EQ(globals, 0);
  EXPECT_FALSE(shot);
  EXPECT_EQ(nv::physics::liveBodies(), 2u);
}

// The ship got its body first and so is told first. It removes the shot before the shot's own
// listener has its turn, which is why no "shot began ship" is logged.
TEST_F(PhysicsTest, ListenerRemovingTheOtherObjectStopsItsEvents) {
  auto ship = box("ship", 100, 100);
  auto shot = box("shot", 100, 100);
  body(ship);
  body(shot);
  nv::physics::setCollisionListener(ship.get(), [&](const nv::physics::CollisionEvent& e) {
    log.push_back(std::string("ship ") + nv::physics::phaseName(e.phase) + " " + e.other->name);
    nv::remove(e.other);
  });
  frames(3);
  ship->x = 400;  // nothing is left to end
  frames(3);
  EXPECT_EQ(log, (Strings{"ship began shot"}));
}

// Two separate pairs, 200 units apart, one for each way of losing a body. Neither partner, b or d,
// gets an "ended", so code that counts contacts cannot rely on one after a removal.
TEST_F(PhysicsTest, RemovedObjectsAndBodiesEndTheirContactsSilently) {
  auto a = box("a", 100, 100);
  auto b = box("b", 100, 100);
  auto c = box("c", 300, 100);
  auto d = box("d", 300, 100);
  body(a);
  body(b);
  body(c);
  body(d);
  frames(2);
  log.clear();
  nv::remove(a);                     // the object goes, its body with it
  nv::physics::removeBody(c.get());  // the body goes, the object stays
  frames(3);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(d);
  EXPECT_TRUE(c);
  EXPECT_FALSE(nv::physics::hasBody(c.get()));
  EXPECT_EQ(nv::physics::liveBodies(), 2u);
  // A body given again starts afresh, and is now the younger of the pair.
  body(c);
  frames(2);
  // The elder body's listener is called first. Before the removal c was the elder; its new body
  // puts it behind d.
  EXPECT_EQ(log, (Strings{"d began c", "c began d"}));
}

TEST_F(PhysicsTest, InactiveBodiesMeetNothing) {
  auto mover = box("mover", 100, 100);
  auto still = box("still", 300, 100);
  body(mover);
  body(still, sensor(BodyType::Static));
  nv::physics::setActive(still.get(), false);
  EXPECT_FALSE(nv::physics::isActive(still.get()));
  // 60 steps of 8 units carry the mover from 100 to 580, right across the other box. A step is
  // smaller than either box, so an active pair would overlap in several frames.
  for (int i = 0; i < 60; ++i) {
    mover->x += 8;
    frames(1);
  }
  EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsTest, FreezeAndWakeUpWithNothingMovedReportsNothing) {
  auto ship = box("ship", 100, 100);
  auto enemy = box("enemy", 110, 100);
  body(ship);
  body(enemy, sensor(BodyType::Static));
  frames(2);
  // One "began" for each side, so the contact stands before the freeze.
  ASSERT_EQ(log.size(), 2u);
  log.clear();
  nv::physics::setActive(ship.get(), false);
  nv::physics::setActive(enemy.get(), false);
  frames(30);
  // The two are woken one after the other with no frame between, as a game would do when a panel
  // closes. Neither the switch-off nor the switch-on may pass for an end or a new beginning.
  nv::physics::setActive(ship.get(), true);
  nv::physics::setActive(enemy.get(), true);
  frames(30);
  EXPECT_TRUE(log.empty());
  // The contact still stands and ends once.
  enemy->x = 600;
  frames(2);
  EXPECT_EQ(log, (Strings{"ship ended enemy", "enemy ended ship"}));
}

// The end is held back, not lost: nothing is reported while the enemy is inactive, though it is
// already far away, and both sides hear of it once after the wake.
TEST_F(PhysicsTest, PairThatPartedDuringTheFreezeEndsAtWakeUp) {
  auto ship = box("ship", 100, 100);
  auto enemy = box("enemy", 110, 100);
  body(ship);
  body(enemy, sensor(BodyType::Static));
  frames(2);
  log.clear();
  nv::physics::setActive(enemy.get(), false);
  enemy->x = 600;
  frames(5);
  EXPECT_TRUE(log.empty());
  nv::physics::setActive(enemy.get(), true);
  frames(2);
  EXPECT_EQ(log, (Strings{"ship ended enemy", "enemy ended ship"}));
}

TEST_F(PhysicsTest, OutlinesThatCannotBeMadeGiveNoBodyAndAReason) {
  struct Case {
    const char* label;
    nv::physics::ShapeDef shape;
    double w, h;
  };
  using nv::physics::ShapeKind;
  // Vertices are flat x, y pairs. The object's size matters in the last row, where the rectangle
  // takes its measures from an object of width 0; the other rows fail by their shape alone.
  const Case cases[] = {
      {"two vertices", {.kind = ShapeKind::Polygon, .vertices = {0, 0, 10, 10}}, 20, 20},
      {"odd count", {.kind = ShapeKind::Polygon, .vertices = {0, 0, 10, 10, 5}}, 20, 20},
      {"collinear", {.kind = ShapeKind::Polygon, .vertices = {0, 0, 10, 10, 20, 20}}, 20, 20},
      {"all one point", {.kind = ShapeKind::Polygon, .vertices = {5, 5, 5, 5, 5, 5, 5, 5}}, 20, 20},
      {"huge", {.kind = ShapeKind::Polygon, .vertices = {0, 0, 1e9, 0, 0, 1e9}}, 20, 20},
      {"zero radius", {.kind = ShapeKind::Circle, .radius = 0}, 20, 20},
      {"zero-size rectangle", {.kind = ShapeKind::Rectangle}, 0, 20},
  };
  for (const Case& c : cases) {
    auto obj = box(c.label, 100, 100, c.w, c.h);
    nv::physics::BodyDef def;
    def.shapes.push_back(c.shape);
    // Declared inside the loop so that each row has to bring its own reason; a text left by the
    // row before would hide a missing one.
    std::string why;
    EXPECT_FALSE(nv::physics::addBody(obj.get(), def, &why)) << c.label;
    EXPECT_FALSE(why.empty()) << c.label;
    EXPECT_FALSE(nv::physics::hasBody(obj.get())) << c.label;
  }
  // A refused body leaves nothing behind in the world.
  EXPECT_EQ(nv::physics::liveBodies(), 0u);
}

TEST_F(PhysicsTest, PolygonsWithMoreThanEightCornersAreHulledDownToEight) {
  std::vector<double> circle;
  // Twelve corners, 30 degrees apart on a circle of radius 50. Box2D takes at most eight per
  // polygon.
  for (int i = 0; i < 12; ++i) {
    circle.push_back(50 * std::cos(i * M_PI / 6));
    circle.push_back(50 * std::sin(i * M_PI / 6));
  }
  circle.insert(circle.end(), {0, 0, 10, 5});  // inner points vanish in the hull
  auto obj = box("round", 300, 300, 2, 2);
  nv::physics::BodyDef def;
  def.shapes.push_back({.kind = nv::physics::ShapeKind::Polygon, .vertices = circle});
  std::string why;
  // Fatal on failure, because the outline list read below would then have no first entry.
  ASSERT_TRUE(nv::physics::addBody(obj.get(), def, &why)) << why;
  frames(1);
  // Eight corners with two coordinates each in one flat list.
  EXPECT_EQ(nv::physics::outline(obj.get())[0].size(), 16u);
}

// The layer is counted as a child of the overlay, relative to the count at the start. Going from
// hybrid to debug keeps one layer and adds no second, and an unknown name is refused and leaves
// the mode as it was.
TEST_F(PhysicsTest, DrawModesAddAndRemoveTheOutlineLayer) {
  size_t before = nv::display::overlay()->numChildren();
  EXPECT_TRUE(nv::physics::setDrawMode("hybrid"));
  EXPECT_EQ(nv::display::overlay()->numChildren(), before + 1);
  EXPECT_TRUE(nv::physics::setDrawMode("debug"));
  EXPECT_EQ(nv::display::overlay()->numChildren(), before + 1);
  EXPECT_FALSE(nv::physics::setDrawMode("wireframe"));
  EXPECT_EQ(nv::physics::drawMode(), nv::physics::DrawMode::Debug);
  EXPECT_TRUE(nv::physics::setDrawMode("normal"));
  EXPECT_EQ(nv::display::overlay()->numChildren(), before);
}

// A beam that grows: refitting its body to its drawn size keeps what it already touches (no
// second "began"), reaches what the growth covers (one "began" each) and lets go of what it no
// longer covers.
TEST_F(PhysicsTest, RefittedBodyKeepsItsContactsAndReachesWhatItNowCovers) {
  // Covers x = 80..120 and y = 95..105, so it starts out touching near, which spans 100..120. The
  // beam gets its body first and therefore leads each pair of log lines.
  auto beam = box("beam", 100, 100, 40, 10);
  auto near = box("near", 110, 100);
  auto far = box("far", 300, 100);
  auto above = box("above", 100, 140);  // y = 130..150
  body(beam);
  // Static bodies do not meet one another, so each logged event involves the beam.
  for (auto* o : {&near, &far, &above}) body(*o, sensor(BodyType::Static));
  frames(2);
  EXPECT_EQ(log, (Strings{"beam began near", "near began beam"}));
  log.clear();

  beam->width = 500;  // now reaches x = 350
  beam->yScale = 5;   // and y = 75..125
  // The new rectangle takes in both the width and the scale: 10 x 5 = 50 high. It stops 5 short of
  // the box above and still covers near, whose contact goes on without a word.
  ASSERT_TRUE(nv::physics::fitToObject(beam.get()));
  frames(2);
  EXPECT_EQ(log, (Strings{"beam began far", "far began beam"}));
  log.clear();
  ASSERT_TRUE(nv::physics::fitToObject(beam.get())) << "the same bounds again";
  frames(2);
  EXPECT_TRUE(log.empty());

  beam->yScale = 7;   // y = 65..135: reaches the rectangle above
  beam->width = 100;  // x = 50..150: lets go of far
  ASSERT_TRUE(nv::physics::fitToObject(beam.get()));
  frames(2);
  // New contacts are reported ahead of the ended ones in the same step.
  EXPECT_EQ(log,
            (Strings{"beam began above", "above began beam", "beam ended far", "far ended beam"}));
  log.clear();
  nv::physics::setActive(beam.get(), false);
  beam->width = 40;
  beam->yScale = 1;
  // Back to 80..120 by 95..105 while inactive. The new size has to be in force at the wake, and
  // the contact with near has to survive both the refit and the pause.
  ASSERT_TRUE(nv::physics::fitToObject(beam.get()));
  nv::physics::setActive(beam.get(), true);
  frames(2);
  EXPECT_EQ(log, (Strings{"beam ended above", "above ended beam"}))
      << "refitted while frozen: near goes on, above ends";
}

// A refusal has three grounds here: a shape other than a rectangle, no body at all, and a size
// without area. In the last case the body keeps its former rectangle, so a beam shrunk to nothing
// still collides until its body is removed or made inactive.
TEST_F(PhysicsTest, OnlyRectangleBodiesAreRefitted) {
  auto round = box("round", 100, 100);
  nv::physics::BodyDef def = sensor();
  def.shapes.push_back({.kind = nv::physics::ShapeKind::Circle, .radius = 10});
  body(round, def);
  std::string why;
  EXPECT_FALSE(nv::physics::fitToObject(round.get(), &why));
  EXPECT_FALSE(why.empty());
  auto plain = box("plain", 200, 100);
  EXPECT_FALSE(nv::physics::fitToObject(plain.get())) << "no body";
  body(plain);
  plain->width = 0;
  EXPECT_FALSE(nv::physics::fitToObject(plain.get(), &why)) << "no area";
  EXPECT_EQ(nv::physics::outline(plain.get()).size(), 1u) << "the old rectangle stays";
}
