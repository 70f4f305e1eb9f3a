// Celestial bodies: per-pixel lit planets and nebulae, cairo rings and asteroids.
#include "assets/level_art/bodies.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

// a may be greater than b, which makes the curve fall instead of rise, as nebula does with (1.0,
// 0.25, d): d = 0.625 gives 0.5. The two must differ.
double smoothstep(double a, double b, double x) {
  const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Both halves meet at mid when t is 0.5; 0.25 is halfway from dark to mid. Clamping lets the
// surface recipes overshoot.
Rgb ramp(const Planet& p, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t < 0.5 ? mix(p.dark, p.mid, t * 2) : mix(p.mid, p.light, t * 2 - 1);
}

// The point is inside when it lies on the same side of each edge, whichever way the hull winds.
// This holds for convex hulls only; a point on an edge line is not rejected by that edge.
bool inside(const Poly& hull, Pt q) {
  double sign = 0;
  for (size_t i = 0; i < hull.size(); ++i) {
    const Pt& a = hull[i];
    const Pt& b = hull[(i + 1) % hull.size()];
    const double c = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
    if (c != 0) {
      if (sign != 0 && (c > 0) != (sign > 0)) return false;
      sign = c;
    }
  }
  return true;
}

}  // namespace

// The halo follows the transform of cr, but the sphere goes through perPixel, which ignores it.
// They line up when the origin is the image centre at unit scale.
void planet(cairo_t* cr, const Planet& p) {
  if (p.haze > 0) {
    cairo_pattern_t* g = cairo_pattern_create_radial(p.x, p.y, p.r * 0.85, p.x, p.y, p.r * 1.22);
    const Rgb a = p.atmosphere;
    cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, 0.0);
    // The peak falls at 0.85 + 0.3 * 0.37 = 0.96 of the radius, just under the limb, so the
    // visible part fades outwards.
    cairo_pattern_add_color_stop_rgba(g, 0.3, a.r, a.g, a.b, 0.55 * p.haze);
    cairo_pattern_add_color_stop_rgba(g, 1, a.r, a.g, a.b, 0);
    cairo_arc(cr, p.x, p.y, p.r * 1.22, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
  // The light direction has a length of about 1, so its dot product with the surface normal is the
  // cosine of the angle.
  const double lx = -0.55, ly = -0.5, lz = 0.67;
  perPixel(cr, [&](double x, double y) -> Rgba {
    const double dx = (x - p.x) / p.r, dy = (y - p.y) / p.r;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d > 1 + 1 / p.r) return {0, 0, 0, 0};
    // Softens the edge over one pixel: coverage is 0.5 at d = 1 and reaches 0 half a pixel further
    // out.
    const double cover = std::clamp((1 - d) * p.r + 0.5, 0.0, 1.0);
    const double nz = std::sqrt(std::max(0.0, 1 - dx * dx - dy * dy));
    // The soft edge includes pixels slightly outside the sphere, where dy can pass 1; the clamp
    // keeps asin from returning NaN.
    const double lon = std::atan2(dx, nz + 1e-9), lat = std::asin(std::clamp(dy, -1.0, 1.0));
    // The offset of 5 keeps both coordinates positive over the visible half.
    const double u = lon * 1.3 + 5, v = lat * 1.3 + 5;
    const uint32_t s = p.seed;
    Rgb col;
    switch (p.surface) {
      case Surface::Bands: {
        // v is scaled more than u, which stretches the noise along the bands, and warp bends the
        // latitude stripes.
        const double warp = fbm(u * 2, v * 5, 4, 0, s);
        col = ramp(p, 0.5 + 0.5 * std::sin(lat * 11 + warp * 5) * 0.7 +
                          (fbm(u * 6, v * 14, 3, 0, s + 9) - 0.5) * 0.5);
        break;
      }
      case Surface::Continents: {
        const double n = fbm(u * 2.2, v * 2.2, 5, 0, s);
        // The narrow 0.5 to 0.54 step gives a crisp coast, and the sea uses the same n, so it
        // lightens towards the shore.
        const double land = smoothstep(0.5, 0.54, n);
        const Rgb sea = mix(p.dark, p.mid, smoothstep(0.3, 0.5, n));
        col = mix(sea, mix(p.light, darken(p.light, 0.35), fbm(u * 8, v * 8, 3, 0, s + 3)), land);
        const double cloud = smoothstep(0.55, 0.75, fbm(u * 3 + 7, v * 6, 4, 0, s + 5));
        col = mix(col, pal::white, cloud * 0.7);
        break;
      }
      case Surface::Craters: {
        const double n = fbm(u * 3, v * 3, 5, 0, s);
        // Folding the noise around 0.5 peaks at 1 where it crosses that value, which makes thin
        // winding lines. Lava cracks use the same trick.
        const double ridges = 1 - std::abs(2 * fbm(u * 7, v * 7, 3, 0, s + 4) - 1);
        col =
            ramp(p, n * 0.8 + smoothstep(0.8, 0.95, ridges) * 0.35 - smoothstep(0.6, 0.8, n) * 0.3);
        break;
      }
      case Surface::Lava: {
        const double n = fbm(u * 2.5, v * 2.5, 5, 0, s);
        const double crack = 1 - std::abs(2 * fbm(u * 5, v * 5, 4, 0, s + 2) - 1);
        col = mix(ramp(p, n * 0.6), hex(0xff7a2a), smoothstep(0.86, 0.97, crack));
        break;
      }
      case Surface::Ice: {
        const double n = fbm(u * 1.5, v * 6, 5, 0, s);
        col = ramp(p, 0.35 + n * 0.7);
        break;
      }
    }
    const double lam = std::max(0.0, dx * lx + dy * ly + nz * lz);
    const double light = 0.05 + 0.95 * std::pow(lam, 0.8);
    // Grows steeply towards the limb: nz = 0.5 gives a factor of 0.125, nz = 0 gives 1.
    const double rim = std::pow(1 - nz, 3) * p.haze * (0.25 + lam);
    const bool glowsInDark = p.surface == Surface::Lava;
    // Lava keeps a glow where light is low. Green gets half of it and blue none, so the dark side
    // turns red.
    const double night = glowsInDark ? 0.35 * (1 - light) : 0;
    return {col.r * (light + night) + p.atmosphere.r * rim,
            col.g * (light + night * 0.5) + p.atmosphere.g * rim,
            col.b * light + p.atmosphere.b * rim, cover};
  });
}

// Draw with back = true before the planet and false after it, so the sphere sits between the
// halves. The clip splits them along the ring's own tilted axis.
void ring(cairo_t* cr, double x, double y, double r0, double r1, double squash, double tiltDeg,
          Rgb c, bool back) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, tiltDeg * M_PI / 180);
  cairo_scale(cr, 1, squash);
  cairo_rectangle(cr, -r1 * 1.1, back ? -r1 * 1.1 : 0, r1 * 2.2, r1 * 1.1);
  cairo_clip(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, r0, 0, 0, r1);
  const double bands[][2] = {{0, 0.0},    {0.08, 0.55}, {0.3, 0.35}, {0.34, 0.1}, {0.42, 0.6},
                             {0.7, 0.45}, {0.76, 0.15}, {0.82, 0.4}, {1, 0.0}};
  for (auto [t, a] : bands) {
    const Rgb k = mix(c, pal::white, t * 0.3);
    cairo_pattern_add_color_stop_rgba(g, t, k.r, k.g, k.b, a * (back ? 0.75 : 1.0));
  }
  cairo_arc(cr, 0, 0, r1, 0, 2 * M_PI);
  cairo_new_sub_path(cr);
  // The inner circle runs the opposite way, so the winding rule leaves a hole. The new sub-path
  // avoids a line joining the circles.
  cairo_arc_negative(cr, 0, 0, r0, 2 * M_PI, 0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

void nebula(cairo_t* cr, double x, double y, double rx, double ry, Rgb inner, Rgb outer,
            double strength, uint32_t seed) {
  perPixel(cr, [&](double px, double py) -> Rgba {
    const double u = (px - x) / rx, v = (py - y) / ry;
    const double wx = fbm(u * 1.5 + 3, v * 1.5, 3, 0, seed) - 0.5;
    const double wy = fbm(u * 1.5, v * 1.5 + 7, 3, 0, seed + 1) - 0.5;
    // Noise shifts the distance from the centre, so the cloud's border is ragged rather than
    // elliptical. rx and ry must not be zero.
    const double d = std::sqrt(u * u + v * v) + wx * 0.5;
    const double mask = smoothstep(1.0, 0.25, d);
    if (mask <= 0) return {0, 0, 0, 0};
    const double n = fbm(u * 2.2 + wx * 1.6, v * 2.2 + wy * 1.6, 5, 0, seed + 2);
    const double dens = std::pow(smoothstep(0.3, 0.8, n), 1.3) * mask;
    const Rgb c = mix(outer, inner, std::clamp(dens * 1.6, 0.0, 1.0));
    return {c.r, c.g, c.b, dens * strength};
  });
}

// hull must be convex and not empty. The random draws happen in a fixed order, so one seed gives
// one rock.
void asteroid(cairo_t* cr, const Poly& hull, Rgb tone, uint64_t seed) {
  Rng rng(seed);
  double cx = 0, cy = 0, x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (const Pt& p : hull) {
    cx += p.x / hull.size();
    cy += p.y / hull.size();
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  const double size = std::max(x1 - x0, y1 - y0);
  // Lumps: every edge split, each point pulled a random way towards the centre.
  Poly pts;
  for (size_t i = 0; i < hull.size(); ++i) {
    const Pt& a = hull[i];
    const Pt& b = hull[(i + 1) % hull.size()];
    for (int k = 0; k < 3; ++k) {
      const double t = k / 3.0;
      const Pt q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
      // Corners move 4% towards the centre and edge points 4 to 13%: with the centre at 0, a
      // corner at 100 lands on 96. A triangle yields nine points.
      const double pull = (k == 0 ? 0.04 : rng.range(0.04, 0.13));
      pts.push_back({q.x + (cx - q.x) * pull, q.y + (cy - q.y) * pull});
    }
  }
  const Path shape = smooth(cr, pts, 0.7);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - size * 0.2, cy - size * 0.22, size * 0.05,
                                                   cx, cy, size * 0.62);
  const Rgb hi = lighten(tone, 0.25), lo = darken(tone, 0.78);
  cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(g, 0.5, tone.r, tone.g, tone.b);
  cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
  shape.add(cr);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);

  // Specks and craters are placed by bounding box, so the clip trims what crosses the outline.
  cairo_save(cr);
  shape.add(cr);
  cairo_clip(cr);
  for (int i = 0; i < 260; ++i) {
    const double x = rng.range(x0, x1), y = rng.range(y0, y1), r = rng.range(0.004, 0.014) * size;
    fill(cr, circle(cr, x, y, r), rng.next() < 0.5 ? lighten(tone, 0.4) : darken(tone, 0.6), 0.18);
  }
  // Makes 5 to 9 attempts; those whose centre misses the hull are skipped, so fewer craters may
  // appear.
  const int craters = 5 + int(rng.next() * 5);
  for (int i = 0; i < craters; ++i) {
    Pt q{rng.range(x0, x1), rng.range(y0, y1)};
    if (!inside(hull, q)) continue;
    const double r = rng.range(0.04, 0.13) * size;
    fill(cr, ellipse(cr, q.x, q.y, r, r * 0.85), darken(tone, 0.55), 0.7);
    fill(cr, ellipse(cr, q.x - r * 0.1, q.y - r * 0.1, r * 0.85, r * 0.7), darken(tone, 0.35), 0.6);
    // With y down, 0.2 to 2.0 radians covers the lower right lip, the side facing the upper left
    // light.
    stroke(cr, custom(cr, [&](cairo_t* c) { cairo_arc(c, q.x, q.y, r, 0.2, 2.0); }),
           lighten(tone, 0.4), std::max(1.0, r * 0.15), 0.6);
  }
  // Shadow side and rim light.
  cairo_pattern_t* sh = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgba(sh, 0.45, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(sh, 1, 0, 0, 0, 0.55);
  shape.add(cr);
  cairo_set_source(cr, sh);
  cairo_fill(cr);
  cairo_pattern_destroy(sh);
  stroke(cr, shape, pal::black, size * 0.06, 0.25);
  cairo_restore(cr);
  cairo_save(cr);
  shape.add(cr);
  cairo_clip(cr);
  // Fades from the top left corner of the bounds to the centre, so the far side gets no rim.
  cairo_pattern_t* rim = cairo_pattern_create_linear(x0, y0, cx, cy);
  const Rgb rc = lighten(tone, 0.6);
  cairo_pattern_add_color_stop_rgba(rim, 0, rc.r, rc.g, rc.b, 0.8);
  cairo_pattern_add_color_stop_rgba(rim, 1, rc.r, rc.g, rc.b, 0);
  shape.add(cr);
  cairo_set_source(cr, rim);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_pattern_destroy(rim);
  cairo_restore(cr);
}

}  // namespace art
