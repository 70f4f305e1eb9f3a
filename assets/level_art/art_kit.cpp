// Level art kit: path capture, shading recipes, noise and per-pixel shading.
#include "assets/level_art/art_kit.h"

#include <algorithm>
#include <cmath>

namespace art {

// Builds outlines as plain point lists, captures them as reusable cairo paths, paints those with
// layered fills and strokes, and supplies seeded noise for images shaded pixel by pixel. The usual
// flow is a Poly, then poly() or smooth(), then a Path handed to recipes such as plate(), which
// replay it for each pass. The recipes share the path, colour and line settings of one cairo
// context, so they expect an empty current path on entry and leave it empty again. The random and
// noise functions touch no context; perPixel() bypasses paths and writes to the surface memory
// itself.
Poly mirrored(const Poly& upper) {
  Poly out = upper;
  // Walking back from the last point keeps the outline running round the shape instead of crossing
  // it: (-10, 0), (0, -5), (10, 0) gains only (0, 5). The test happens before the decrement, so
  // the unsigned index stops at 0 and an empty list adds nothing.
  for (size_t i = upper.size(); i-- > 0;) {
    const Pt& p = upper[i];
    if (std::abs(p.y) < 1e-9) continue;  // points on the axis are already in the outline
    out.push_back({p.x, -p.y});
  }
  return out;
}

Poly transformed(const Poly& p, double sx, double sy, double dx, double dy) {
  Poly out;
  for (const Pt& q : p) out.push_back({q.x * sx + dx, q.y * sy + dy});
  return out;
}

Poly rotated(const Poly& p, double deg) {
  const double a = deg * M_PI / 180, c = std::cos(a), s = std::sin(a);
  Poly out;
  for (const Pt& q : p) out.push_back({q.x * c - q.y * s, q.x * s + q.y * c});
  return out;
}

// Gives n + 1 points, so n must be at least 1; 0 to 90 degrees with n = 2 yields 0, 45 and 90.
// With a0 above a1 the points run backwards, which lets join() close a ring segment without
// crossing edges.
Poly arc(double cx, double cy, double rx, double ry, double a0, double a1, int n) {
  Poly out;
  for (int i = 0; i <= n; ++i) {
    const double a = (a0 + (a1 - a0) * i / n) * M_PI / 180;
    out.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return out;
}

Poly join(std::initializer_list<Poly> parts) {
  Poly out;
  for (const Poly& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The captured path is held by a shared pointer, so copies of a Path share it and the last one
// frees it. Its points are in user space, so add() redraws the shape under whatever transform is
// then set.
Path::Path(cairo_t* cr) : path_(cairo_copy_path(cr), cairo_path_destroy) { cairo_new_path(cr); }
void Path::add(cairo_t* cr) const { cairo_append_path(cr, path_.get()); }

Path poly(cairo_t* cr, const Poly& p) {
  cairo_new_path(cr);
  for (const Pt& q : p) cairo_line_to(cr, q.x, q.y);
  cairo_close_path(cr);
  return Path(cr);
}

// Each edge becomes one cubic Bezier whose control points are offset by k times the chord between
// the neighbouring points, and indices wrap so the curve closes. Needs at least one point. Tension
// 0 puts the controls on the ends and gives straight edges.
Path smooth(cairo_t* cr, const Poly& p, double tension) {
  cairo_new_path(cr);
  const size_t n = p.size();
  cairo_move_to(cr, p[0].x, p[0].y);
  for (size_t i = 0; i < n; ++i) {
    const Pt& p0 = p[(i + n - 1) % n];
    const Pt& p1 = p[i];
    const Pt& p2 = p[(i + 1) % n];
    const Pt& p3 = p[(i + 2) % n];
    const double k = tension / 6;
    cairo_curve_to(cr, p1.x + (p2.x - p0.x) * k, p1.y + (p2.y - p0.y) * k, p2.x - (p3.x - p1.x) * k,
                   p2.y - (p3.y - p1.y) * k, p2.x, p2.y);
  }
  cairo_close_path(cr);
  return Path(cr);
}

Path ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_close_path(cr);
  return Path(cr);
}

Path circle(cairo_t* cr, double x, double y, double r) { return ellipse(cr, x, y, r, r); }

Path custom(cairo_t* cr, const std::function<void(cairo_t*)>& build) {
  cairo_new_path(cr);
  build(cr);
  return Path(cr);
}

void fill(cairo_t* cr, const Path& p, Rgb c, double a) {
  p.add(cr);
  setColor(cr, c, a);
  cairo_fill(cr);
}

void stroke(cairo_t* cr, const Path& p, Rgb c, double width, double a) {
  p.add(cr);
  setColor(cr, c, a);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void glow(cairo_t* cr, const Path& p, Rgb c, double width, double a) {
  // A width of 16 gives strokes of 16, 12, 8 and 4 that overlap towards the outline, so the light
  // builds up there and thins outwards in steps.
  for (int i = 4; i >= 1; --i) stroke(cr, p, c, width * i / 4.0, a / 4);
}

namespace {
// Bounds of a path in user space.
void extents(cairo_t* cr, const Path& p, double& x0, double& y0, double& x1, double& y1) {
  p.add(cr);
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  cairo_new_path(cr);
}
}  // namespace

void plate(cairo_t* cr, const Path& p, Rgb base, Rgb rim, double rimAlpha) {
  double x0, y0, x1, y1;
  extents(cr, p, x0, y0, x1, y1);
  const double h = std::max(1.0, y1 - y0);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  const Rgb top = lighten(base, 0.35), mid = base, low = darken(base, 0.55);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 0.45, mid.r, mid.g, mid.b);
  cairo_pattern_add_color_stop_rgb(g, 1, low.r, low.g, low.b);
  p.add(cr);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);

  // The clip hides the outer half of the next strokes: at h = 40 the dark edge is 10 wide and 5 of
  // it shows. Clipping also uses up the path, so it is added again for each stroke.
  cairo_save(cr);
  p.add(cr);
  cairo_clip(cr);
  // Darkened edges give the plate volume.
  stroke(cr, p, pal::black, std::min(14.0, h * 0.25), 0.22);
  // Rim light, strongest along the top.
  cairo_pattern_t* r = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(r, 0, rim.r, rim.g, rim.b, rimAlpha);
  cairo_pattern_add_color_stop_rgba(r, 0.6, rim.r, rim.g, rim.b, rimAlpha * 0.25);
  cairo_pattern_add_color_stop_rgba(r, 1, rim.r, rim.g, rim.b, 0.05);
  p.add(cr);
  cairo_set_source(cr, r);
  cairo_set_line_width(cr, 3.0);
  cairo_stroke(cr);
  cairo_pattern_destroy(r);
  cairo_restore(cr);
  stroke(cr, p, darken(base, 0.75), 0.8, 0.7);
}

void glass(cairo_t* cr, const Path& p, Rgb c) {
  double x0, y0, x1, y1;
  extents(cr, p, x0, y0, x1, y1);
  const double cx = x0 + (x1 - x0) * 0.38, cy = y0 + (y1 - y0) * 0.3;
  const double r = std::max(x1 - x0, y1 - y0);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  const Rgb hi = lighten(c, 0.75), lo = darken(c, 0.7);
  cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(g, 0.35, c.r, c.g, c.b);
  cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
  p.add(cr);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  stroke(cr, p, lighten(c, 0.5), 1.0, 0.6);
}

void seams(cairo_t* cr, const Path& p, const std::vector<std::pair<Pt, Pt>>& lines, Rgb c,
           double width, double a) {
  cairo_save(cr);
  p.add(cr);
  cairo_clip(cr);
  setColor(cr, c, a);
  cairo_set_line_width(cr, width);
  for (const auto& [u, v] : lines) {
    cairo_move_to(cr, u.x, u.y);
    cairo_line_to(cr, v.x, v.y);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

void halo(cairo_t* cr, double x, double y, double r, Rgb c, double a) {
  cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, a);
  cairo_pattern_add_color_stop_rgba(g, 0.4, c.r, c.g, c.b, a * 0.35);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void orb(cairo_t* cr, double x, double y, double r, Rgb c) {
  halo(cr, x, y, r * 2.4, c, 0.55);
  cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.2, y - r * 0.2, 0, x, y, r);
  const Rgb hot = lighten(c, 0.8), edge = darken(c, 0.3);
  cairo_pattern_add_color_stop_rgb(g, 0, hot.r, hot.g, hot.b);
  cairo_pattern_add_color_stop_rgb(g, 0.5, c.r, c.g, c.b);
  cairo_pattern_add_color_stop_rgb(g, 1, edge.r, edge.g, edge.b);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_arc(cr, x - r * 0.3, y - r * 0.35, r * 0.22, 0, 2 * M_PI);
  setColor(cr, pal::white, 0.85);
  cairo_fill(cr);
}

// Paints three nested tongues, largest first, at 1, 0.7 and 0.4 of the size, so the palest ends up
// on top. Only the direction of (dx, dy) counts, but it must not be zero because it is divided by
// its length.
void flame(cairo_t* cr, double x, double y, double len, double half, double dx, double dy, Rgb c) {
  const double n = std::hypot(dx, dy);
  dx /= n;
  dy /= n;
  const double px = -dy, py = dx;
  for (int layer = 0; layer < 3; ++layer) {
    const double k = 1.0 - layer * 0.3;
    const Rgb col = layer == 2 ? lighten(c, 0.8) : (layer == 1 ? lighten(c, 0.3) : c);
    cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x + dx * len * k, y + dy * len * k);
    cairo_pattern_add_color_stop_rgba(g, 0, col.r, col.g, col.b, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 1, col.r, col.g, col.b, 0);
    cairo_move_to(cr, x + px * half * k, y + py * half * k);
    cairo_curve_to(cr, x + px * half * k + dx * len * k * 0.4,
                   y + py * half * k + dy * len * k * 0.4, x + dx * len * k, y + dy * len * k,
                   x + dx * len * k, y + dy * len * k);
    cairo_curve_to(cr, x + dx * len * k, y + dy * len * k, x - px * half * k + dx * len * k * 0.4,
                   y - py * half * k + dy * len * k * 0.4, x - px * half * k, y - py * half * k);
    cairo_close_path(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
}

void barrel(cairo_t* cr, double x, double y, double len, double thick, Rgb base, Rgb muzzle) {
  const double t = thick / 2;
  plate(cr, poly(cr, {{x - len, y - t * 0.8}, {x, y - t}, {x, y + t}, {x - len, y + t * 0.8}}),
        base, lighten(base, 0.6), 0.7);
  plate(cr,
        poly(cr, {{x - len - 3, y - t},
                  {x - len + thick * 0.5, y - t},
                  {x - len + thick * 0.5, y + t},
                  {x - len - 3, y + t}}),
        darken(base, 0.3), lighten(base, 0.5), 0.6);
  halo(cr, x - len - 3, y, thick * 1.2, muzzle, 0.7);
}

double Rng::next() {
  s_ += 0x9e3779b97f4a7c15ull;
  uint64_t z = s_;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  // Keeps the top 53 bits, as many as a double holds exactly, so the largest result is still below
  // 1.
  return (z >> 11) * (1.0 / 9007199254740992.0);
}

namespace {
double lattice(int x, int y, uint32_t seed) {
  // Unsigned arithmetic makes negative coordinates and overflow wrap in a defined way, so a cell
  // has the same value on every run.
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xffffff) / double(0xffffff);
}
// The remainder of a negative index is negative, hence the added period: -1 with period 4 gives
// -1, then 3.
int wrap(int i, int period) { return period > 0 ? ((i % period) + period) % period : i; }
}  // namespace

double noise(double x, double y, int period, uint32_t seed) {
  const double fx = std::floor(x), fy = std::floor(y);
  const int ix = int(fx), iy = int(fy);
  double tx = x - fx, ty = y - fy;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  // The right neighbour is wrapped too, so with period 4 cell 3 blends into column 0 and the
  // pattern repeats without a jump. Rows are not wrapped.
  const int x0 = wrap(ix, period), x1 = wrap(ix + 1, period);
  const double a = lattice(x0, iy, seed), b = lattice(x1, iy, seed);
  const double c = lattice(x0, iy + 1, seed), d = lattice(x1, iy + 1, seed);
  return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

double fbm(double x, double y, int octaves, int period, uint32_t seed) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * noise(x, y, period, seed + o * 17);
    norm += amp;
    amp *= 0.5;
    x *= 2;
    y *= 2;
    // x has doubled, so twice as many cells cover the same width and the repeat distance stays
    // put; a period of 0 stays 0.
    period *= 2;
  }
  // Dividing by the weights used, 0.875 for three octaves, keeps the result in 0..1; at least one
  // octave is needed.
  return sum / norm;
}

void perPixel(cairo_t* cr, const std::function<Rgba(double x, double y)>& shade) {
  cairo_surface_t* s = cairo_get_target(cr);
  // Pixels are read and written directly, so pending drawing must land first, and cairo has to be
  // told of the change at the end.
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  for (int py = 0; py < h; ++py) {
    auto* row = reinterpret_cast<uint32_t*>(data + py * stride);
    for (int px = 0; px < w; ++px) {
      // Samples pixel centres measured from the middle of the surface, ignoring the context's
      // transform and clip: at width 1280 the first x is -639.5.
      const Rgba c = shade(px + 0.5 - w / 2.0, py + 0.5 - h / 2.0);
      const double a = std::clamp(c.a, 0.0, 1.0);
      if (a <= 0) continue;
      const uint32_t d = row[px];
      const double da = (d >> 24) / 255.0, dr = ((d >> 16) & 255) / 255.0;
      const double dg = ((d >> 8) & 255) / 255.0, db = (d & 255) / 255.0;
      // Premultiplied "over".
      const double oa = a + da * (1 - a);
      // Only the new colour is multiplied by alpha, since the stored one already is:
      // half-transparent white over opaque black gives 0.5, stored as 128.
      const double orr = std::clamp(c.r, 0.0, 1.0) * a + dr * (1 - a);
      const double og = std::clamp(c.g, 0.0, 1.0) * a + dg * (1 - a);
      const double ob = std::clamp(c.b, 0.0, 1.0) * a + db * (1 - a);
      row[px] = (uint32_t(oa * 255 + 0.5) << 24) | (uint32_t(orr * 255 + 0.5) << 16) |
                (uint32_t(og * 255 + 0.5) << 8) | uint32_t(ob * 255 + 0.5);
    }
  }
  cairo_surface_mark_dirty(s);
}

}  // namespace art
