// Overlaps between bodies that follow their objects: begin and end once each, whatever the body
// kinds, after a long rest (sleep), inside moved and rotated groups, with scaled outlines.
#include "physics/physics_fixture.h"

using nv::physics::BodyDef;
using nv::physics::BodyType;
using nv::physics::ShapeDef;
using nv::physics::ShapeKind;
using Strings = std::vector<std::string>;

struct PairCase {
  const char* label;
  BodyDef mover, still;
};

class SensorPairs : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

// The mover rests for 2 s (long enough for Box2D to put bodies to sleep), then passes through.
TEST_P(SensorPairs, PassingThroughBeginsAndEndsOnceEach) {
  auto mover = box("mover", 100, 300);
  auto still = box("still", 400, 300, 40, 40);
  body(mover, GetParam().mover);
  body(still, GetParam().still);
  frames(120);
  EXPECT_TRUE(log.empty());
  for (int i = 0; i < 100; ++i) {
    mover->x += 6;
    frames(1);
  }
  EXPECT_EQ(log, (Strings{"mover began still", "still began mover", "mover ended still",
                          "still ended mover"}));
}

BodyDef solid(BodyType t) {
  BodyDef d;
  d.type = t;
  return d;
}
// A body of one fixture of that outline (around the object's centre, sized for the boxes below).
BodyDef shaped(BodyType t, ShapeKind kind) {
  BodyDef d = solid(t);
  ShapeDef s;
  s.kind = kind;
  s.radius = 10;
  s.vertices = {0, -20, 20, 0, 0, 20, -20, 0};
  d.shapes.push_back(s);
  return d;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SensorPairs,
    ::testing::Values(
        PairCase{"DynamicOverStatic", solid(BodyType::Dynamic), solid(BodyType::Static)},
        PairCase{"DynamicOverDynamic", solid(BodyType::Dynamic), solid(BodyType::Dynamic)},
        PairCase{"StaticOverDynamic", solid(BodyType::Static), solid(BodyType::Dynamic)},
        PairCase{"KinematicOverDynamic", solid(BodyType::Kinematic), solid(BodyType::Dynamic)},
        PairCase{"DynamicCircleOverStatic", shaped(BodyType::Dynamic, ShapeKind::Circle),
                 solid(BodyType::Static)},
        PairCase{"DynamicOverStaticPolygon", solid(BodyType::Dynamic),
                 shaped(BodyType::Static, ShapeKind::Polygon)}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, SolidBodiesAreNeverPushedOffTheirObjects) {
  auto a = box("a", 300, 300, 40, 40);
  auto b = box("b", 310, 300, 40, 40);
  body(a, solid(BodyType::Dynamic));
  body(b, solid(BodyType::Dynamic));
  frames(30);
  EXPECT_EQ(a->x, 300);
  EXPECT_EQ(b->x, 310);
  auto pts = nv::physics::outline(a.get());
  ASSERT_EQ(pts.size(), 1u);
  EXPECT_NEAR(pts[0][0] + pts[0][4], 2 * 300, 0.01);  // centred on its object still
}

TEST_F(PhysicsTest, ObjectsInMovedAndRotatedGroupsCollideWhereTheyAreDrawn) {
  auto group = nv::display::newGroup(root.get());
  group->x = 500;
  group->y = 100;
  auto inner = box("inner", 0, 0, 20, 20, group.get());
  auto target = box("target", 500, 200, 20, 20);
  body(inner);
  body(target, solid(BodyType::Static));
  frames(2);
  EXPECT_TRUE(log.empty());
  group->y = 200;  // only the group moves
  frames(2);
  EXPECT_EQ(log, (Strings{"inner began target", "target began inner"}));

  // A quarter turn of the group swings a child at local (100, 0) to (500, 300).
  log.clear();
  auto arm = box("arm", 100, 0, 20, 20, group.get());
  auto below = box("below", 500, 300, 20, 20);
  body(arm);
  body(below, solid(BodyType::Static));
  group->y = 200;
  group->rotation = 90;
  frames(2);
  EXPECT_EQ(log, (Strings{"arm began below", "below began arm"}));
}

TEST_F(PhysicsTest, OutlineFollowsRotationAndAnchor) {
  auto bar = box("bar", 300, 300, 100, 10);
  bar->anchorX = 0;  // rotates about its left end
  bar->rotation = 90;
  body(bar);
  frames(1);
  auto pts = nv::physics::outline(bar.get());
  ASSERT_EQ(pts.size(), 1u);
  double minY = 1e9, maxY = -1e9, minX = 1e9, maxX = -1e9;
  for (size_t i = 0; i + 1 < pts[0].size(); i += 2) {
    minX = std::min(minX, pts[0][i]), maxX = std::max(maxX, pts[0][i]);
    minY = std::min(minY, pts[0][i + 1]), maxY = std::max(maxY, pts[0][i + 1]);
  }
  EXPECT_NEAR(minY, 300, 0.01);
  EXPECT_NEAR(maxY, 400, 0.01);
  EXPECT_NEAR(minX, 295, 0.01);
  EXPECT_NEAR(maxX, 305, 0.01);
}

struct ScaleCase {
  double xScale;
  bool meets;
};
class ScaledPolygon : public PhysicsTest, public ::testing::WithParamInterface<ScaleCase> {};

// A diamond of half-width 10 reaches x = 30 only when scaled by 3; the other box starts at 25.
TEST_P(ScaledPolygon, OnlyTheScaledOutlineReachesTheNeighbour) {
  auto diamond = box("diamond", 0, 300, 2, 2);
  auto other = box("other", 35, 300, 20, 20);
  BodyDef def = solid(BodyType::Dynamic);
  def.xScale = GetParam().xScale;
  def.shapes.push_back(
      {.kind = nv::physics::ShapeKind::Polygon, .vertices = {-10, 0, 0, -10, 10, 0, 0, 10}});
  body(diamond, def);
  body(other, solid(BodyType::Static));
  frames(2);
  EXPECT_EQ(!log.empty(), GetParam().meets);
}
INSTANTIATE_TEST_SUITE_P(Scales, ScaledPolygon,
                         ::testing::Values(ScaleCase{1, false}, ScaleCase{2, false},
                                           ScaleCase{3, true}));

TEST_F(PhysicsTest, CollisionFilterAppliesOnlyWithACategory) {
  auto a = box("a", 100, 100);
  auto b = box("b", 105, 100);
  auto c = box("c", 95, 100);
  BodyDef filtered = solid(BodyType::Dynamic);
  filtered.shapes.push_back({.categoryBits = 2, .maskBits = 0xFFFF});
  body(a, filtered);
  BodyDef other = solid(BodyType::Static);
  other.shapes.push_back({.categoryBits = 1, .maskBits = 1});  // a's category is not in its mask
  body(b, other);
  body(c, solid(BodyType::Static));  // no filter: meets everything
  frames(2);
  EXPECT_EQ(log, (Strings{"a began c", "c began a"}));
}
