// Outline fitting: convex hull of the opaque pixels, then edges are collapsed one at a time
// (the two neighbouring edges are extended to meet) choosing the collapse that adds least area,
// so the polygon keeps covering the art while shrinking to the wanted vertex count.
#include "tools/bake_level_art/outline_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace art {
namespace {

double cross(Pt o, Pt a, Pt b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Andrew's monotone chain; returns the hull counter-clockwise in y-up terms.
Poly hull(Poly pts) {
  std::sort(pts.begin(), pts.end(),
            [](Pt a, Pt b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  pts.erase(
      std::unique(pts.begin(), pts.end(), [](Pt a, Pt b) { return a.x == b.x && a.y == b.y; }),
      pts.end());
  if (pts.size() < 3) return pts;
  Poly h(2 * pts.size());
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  h.resize(k - 1);
  return h;
}

bool intersect(Pt a, Pt b, Pt c, Pt d, Pt& out, double& t, double& s) {
  const double rx = b.x - a.x, ry = b.y - a.y, qx = d.x - c.x, qy = d.y - c.y;
  const double den = rx * qy - ry * qx;
  if (std::abs(den) < 1e-12) return false;
  t = ((c.x - a.x) * qy - (c.y - a.y) * qx) / den;
  s = ((c.x - a.x) * ry - (c.y - a.y) * rx) / den;
  out = {a.x + rx * t, a.y + ry * t};
  return true;
}

double signedArea(const Poly& p) {
  double a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Pt& u = p[i];
    const Pt& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a / 2;
}

// Reduces the hull to `n` vertices; grows it where it can, shrinks it only when it must.
Poly reduce(Poly h, size_t n, double hw, double hh) {
  while (h.size() > n) {
    const size_t m = h.size();
    double best = std::numeric_limits<double>::max();
    size_t bestI = 0;
    Pt bestP{};
    bool grow = false;
    for (size_t i = 0; i < m; ++i) {
      const Pt a = h[(i + m - 1) % m], b = h[i], c = h[(i + 1) % m], d = h[(i + 2) % m];
      Pt p;
      double t, s;
      // Collapse edge b-c: extend a->b and d->c until they meet beyond the edge.
      if (intersect(a, b, d, c, p, t, s) && t > 1 && s > 1 && std::abs(p.x) <= hw &&
          std::abs(p.y) <= hh) {
        const double added = std::abs(cross(b, c, p)) / 2;
        if (added < best) best = added, bestI = i, bestP = p, grow = true;
      }
      // Drop vertex b (cuts a corner off): allowed but weighted so growing wins.
      const double lost = std::abs(cross(a, b, c)) / 2 * 4;
      if (lost < best) best = lost, bestI = i, grow = false;
    }
    if (grow) {
      h[bestI] = bestP;
      h.erase(h.begin() + long((bestI + 1) % m));
    } else {
      h.erase(h.begin() + long(bestI));
    }
  }
  return h;
}

}  // namespace

bool isConvexClockwise(const Poly& p) {
  if (p.size() < 3) return false;
  for (size_t i = 0; i < p.size(); ++i) {
    const Pt& a = p[i];
    const Pt& b = p[(i + 1) % p.size()];
    const Pt& c = p[(i + 2) % p.size()];
    // y down: a clockwise turn on screen has a positive cross product.
    if (cross(a, b, c) <= 0) return false;
  }
  return true;
}

Poly fitOutline(cairo_surface_t* image, int vertices, double threshold) {
  cairo_surface_flush(image);
  const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  const unsigned limit = unsigned(threshold * 255);
  Poly pts;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    int first = -1, last = -1;
    for (int x = 0; x < w; ++x) {
      if ((row[x] >> 24) >= limit) {
        if (first < 0) first = x;
        last = x;
      }
    }
    if (first < 0) continue;
    // Pixel corners, so the hull covers whole pixels.
    for (double yy : {double(y), y + 1.0}) {
      pts.push_back({first - w / 2.0, yy - h / 2.0});
      pts.push_back({last + 1 - w / 2.0, yy - h / 2.0});
    }
  }
  Poly hl = hull(pts);
  if (hl.size() < 3) return {};
  Poly out = reduce(hl, size_t(vertices), w / 2.0, h / 2.0);
  // Whole units, rounded away from the centre and kept inside the image.
  for (Pt& p : out) {
    p.x = std::clamp(p.x < 0 ? std::floor(p.x) : std::ceil(p.x), -std::floor(w / 2.0),
                     std::floor(w / 2.0));
    p.y = std::clamp(p.y < 0 ? std::floor(p.y) : std::ceil(p.y), -std::floor(h / 2.0),
                     std::floor(h / 2.0));
  }
  if (signedArea(out) < 0) std::reverse(out.begin(), out.end());
  // Start at the left-most vertex so files read the same way as the ship's.
  auto left = std::min_element(out.begin(), out.end(), [](Pt a, Pt b) { return a.x < b.x; });
  std::rotate(out.begin(), left, out.end());
  return out;
}

}  // namespace art
