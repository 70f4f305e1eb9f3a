// Outline drawing for the "hybrid" and "debug" draw modes: a drawable at the back of the display
// overlay that asks Box2D to draw every fixture. In "debug" it first covers the game with the
// background colour, so only the outlines show.
#include <cmath>

#include "engine/display/draw_list.h"
#include "engine/physics/physics_private.h"

namespace nv::physics::detail {
namespace {
// Draws Box2D's shapes through the display's draw list. updateDebugLayer makes, restacks or
// removes the overlay layer according to the draw mode in the shared State. When that layer is
// drawn, it lends the world a temporary drawer, and Box2D calls back into it with shapes in
// metres. The vertex and segment helpers turn these into content units on the way to the list.
constexpr double kLineWidth = 2;

class OutlineDrawer : public b2Draw {
 public:
  // Must be set before Box2D calls back, as the drawing methods use it without a check.
  DrawList* list = nullptr;

  void DrawPolygon(const b2Vec2* v, int32 n, const b2Color& c) override {
    for (int32 i = 0; i < n; ++i) segment(v[i], v[(i + 1) % n], c, 1);
  }
  void DrawSolidPolygon(const b2Vec2* v, int32 n, const b2Color& c) override {
    std::vector<DrawVertex> tri;
    // A fan from the first vertex, which fills correctly because Box2D polygons are convex: 4
    // corners give 2 triangles. The opaque outline follows, on top of the fill.
    for (int32 i = 1; i + 1 < n; ++i)
      for (const b2Vec2* p : {&v[0], &v[i], &v[i + 1]}) tri.push_back(vertex(*p, c, 0.35));
    list->triangles(nullptr, BlendMode::Normal, tri.data(), static_cast<int>(tri.size()));
    DrawPolygon(v, n, c);
  }
  void DrawCircle(const b2Vec2& centre, float r, const b2Color& c) override {
    b2Vec2 pts[24];
    circlePoints(centre, r, pts);
    DrawPolygon(pts, 24, c);
  }
  void DrawSolidCircle(const b2Vec2& centre, float r, const b2Vec2& axis,
                       const b2Color& c) override {
    b2Vec2 pts[24];
    circlePoints(centre, r, pts);
    DrawSolidPolygon(pts, 24, c);
    // The spoke along the body's axis shows the rotation, which a plain circle would hide.
    segment(centre, centre + r * axis, c, 1);
  }
  void DrawSegment(const b2Vec2& a, const b2Vec2& b, const b2Color& c) override {
    segment(a, b, c, 1);
  }
  void DrawTransform(const b2Transform&) override {}
  // A short line as wide as it is long makes a square: size 6 runs 3 units each way, with width 2
  // * (6 / 2) = 6.
  void DrawPoint(const b2Vec2& p, float size, const b2Color& c) override {
    b2Vec2 d(float(size / 2 / kUnitsPerMetre), 0);
    segment(p - d, p + d, c, size / kLineWidth);
  }

 private:
  static void circlePoints(const b2Vec2& centre, float r, b2Vec2* out) {
    for (int i = 0; i < 24; ++i) {
      double a = i * 2 * M_PI / 24;
      out[i] = centre + b2Vec2(float(r * std::cos(a)), float(r * std::sin(a)));
    }
  }
  static DrawVertex vertex(const b2Vec2& p, const b2Color& c, double alpha) {
    return {float(p.x * kUnitsPerMetre),
            float(p.y * kUnitsPerMetre),
            c.r,
            c.g,
            c.b,
            float(alpha),
            0,
            0};
  }
  void segment(const b2Vec2& a, const b2Vec2& b, const b2Color& c, double widthFactor) {
    list->line(a.x * kUnitsPerMetre, a.y * kUnitsPerMetre, b.x * kUnitsPerMetre,
               b.y * kUnitsPerMetre, kLineWidth * widthFactor, {c.r, c.g, c.b, 1});
  }
};

class OutlineLayer : public Custom {
 public:
  void drawSelf(DrawList& list, const Affine&, double) override {
    // The cover is added before the world is drawn, so the outlines land on top of it.
    if (st().drawMode == DrawMode::Debug) {
      Color bg = display::background();
      list.quad(nullptr, BlendMode::Normal, Affine{}, -4000, -4000, 5280, 4800,
                {bg.r, bg.g, bg.b, 1});
    }
    OutlineDrawer drawer;
    drawer.list = &list;
    drawer.SetFlags(b2Draw::e_shapeBit);
    world().SetDebugDraw(&drawer);
    world().DebugDraw();
    // The drawer lives on this stack frame, so the world must not keep its pointer after the call.
    world().SetDebugDraw(nullptr);
  }
};
}  // namespace

void updateDebugLayer() {
  State& s = st();
  if (s.drawMode == DrawMode::Normal) {
    remove(s.debugLayer);
    s.debugLayer.reset();
    return;
  }
  if (!s.debugLayer) {
    auto layer = display::adopt(display::overlay(), std::make_unique<OutlineLayer>());
    layer->name = "physicsOutlines";
    s.debugLayer = layer;
  }
  // Runs for an existing layer too, so each call outside Normal mode puts it behind whatever else
  // is in the overlay.
  s.debugLayer->toBack();
}

}  // namespace nv::physics::detail
