// Outline geometry: turns a flat vertex list into a hull Box2D accepts without complaint (its
// own checks abort on degenerate polygons, so every outline is checked here first).
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_private.h"

namespace nv::physics {
namespace detail {
namespace {
double cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
  return double(a.x - o.x) * double(b.y - o.y) - double(a.y - o.y) * double(b.x - o.x);
}
double hullArea(const std::vector<b2Vec2>& h) {
  double area = 0;
  for (size_t i = 0; i < h.size(); ++i) {
    const b2Vec2& p = h[i];
    const b2Vec2& q = h[(i + 1) % h.size()];
    area += double(p.x) * q.y - double(q.x) * p.y;
  }
  return area / 2;
}
void setWhy(std::string* why, const std::string& text) {
  if (why) *why = text;
}
}  // namespace

bool polygonHull(const std::vector<double>& v, double xScale, double yScale,
                 std::vector<b2Vec2>& out, std::string* why) {
  out.clear();
  if (v.size() % 2 != 0) return setWhy(why, "the vertex list has an odd count"), false;
  if (v.size() < 6) return setWhy(why, "a polygon needs at least 3 vertices"), false;
  const double slop = b2_linearSlop;
  std::vector<b2Vec2> pts;
  for (size_t i = 0; i + 1 < v.size(); i += 2) {
    double x = v[i] * xScale, y = v[i + 1] * yScale;
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > kMaxExtent ||
        std::fabs(y) > kMaxExtent)
      return setWhy(why, "a vertex is out of range"), false;
    b2Vec2 p(float(x / kUnitsPerMetre), float(y / kUnitsPerMetre));
    bool welded = false;
    for (const b2Vec2& q : pts) welded = welded || b2DistanceSquared(p, q) < slop * slop;
    if (!welded) pts.push_back(p);
  }
  if (pts.size() < 3) return setWhy(why, "the polygon has no area"), false;
  // Monotone chain; collinear points are dropped so the hull is strictly convex.
  std::sort(pts.begin(), pts.end(), [](const b2Vec2& a, const b2Vec2& b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
  });
  std::vector<b2Vec2> h(2 * pts.size());
  size_t k = 0;
  const double eps = 1e-9;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], pts[i]) <= eps) --k;
    h[k++] = pts[i];
  }
  for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(h[k - 2], h[k - 1], pts[i]) <= eps) --k;
    h[k++] = pts[i];
  }
  h.resize(k > 0 ? k - 1 : 0);
  // Box2D takes at most 8 corners: drop the ones that cost the least area.
  while (h.size() > b2_maxPolygonVertices) {
    size_t best = 0;
    double bestArea = 1e300;
    for (size_t i = 0; i < h.size(); ++i) {
      double a = std::fabs(cross(h[(i + h.size() - 1) % h.size()], h[i], h[(i + 1) % h.size()]));
      if (a < bestArea) bestArea = a, best = i;
    }
    h.erase(h.begin() + static_cast<long>(best));
  }
  if (h.size() < 3 || hullArea(h) < 1e-4) return setWhy(why, "the polygon has no area"), false;
  out = std::move(h);
  return true;
}

}  // namespace detail

bool checkPolygon(const std::vector<double>& vertices, double xScale, double yScale,
                  std::string* why) {
  std::vector<b2Vec2> hull;
  return detail::polygonHull(vertices, xScale, yScale, hull, why);
}

}  // namespace nv::physics
