// The star-field tiles (1280 x 800). Levels lay them side by side, so each tile wraps
// horizontally: the nebula noise repeats every tile width, stars near an edge are drawn again
// past the other edge, and the nebula fades a little towards both side edges so that tiles
// placed with an overlap meet without a hard seam.
#include <algorithm>
#include <cmath>

#include "assets/level_art/level_art.h"

namespace art {
namespace {
using namespace pal;

struct Sky {
  Rgb top, bottom;     // base gradient
  Rgb cloudA, cloudB;  // nebula colours (dense, thin)
  Rgb glint;           // bright-star tint
  uint32_t seed;
};

double smoothstep(double a, double b, double x) {
  const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

void starField(cairo_t* cr, double w, double h, const Sky& sky) {
  const double W = w, H = h;
  perPixel(cr, [&](double x, double y) -> Rgba {
    const double px = x + W / 2, py = y + H / 2;
    const double u = px / W * 4, v = py / W * 4;  // 4 lattice cells per tile width
    const Rgb base = mix(sky.top, sky.bottom, py / H);
    const double wx = fbm(u, v, 3, 4, sky.seed) - 0.5,
                 wy = fbm(u + 5.3, v + 1.7, 3, 4, sky.seed + 1) - 0.5;
    const double n = fbm(u + wx * 1.8, v + wy * 1.8, 6, 4, sky.seed + 2);
    const double m = fbm(u * 0.5, v * 0.5 + 3, 3, 2, sky.seed + 3);
    const double edge = 0.6 + 0.4 * std::sin(M_PI * px / W);  // equal at both side edges
    const double cloud = smoothstep(0.36, 0.76, n) * (0.3 + 0.7 * smoothstep(0.25, 0.65, m)) * edge;
    const double dust = smoothstep(0.55, 0.75, fbm(u * 2 + 1, v * 2, 4, 8, sky.seed + 4)) * cloud;
    Rgb c = mix(base, mix(sky.cloudB, sky.cloudA, smoothstep(0.5, 0.85, n)), cloud * 0.9);
    c = mix(c, lighten(sky.cloudA, 0.4), smoothstep(0.75, 0.95, n) * cloud * 0.35);
    c = darken(c, dust * 0.45);
    return {c.r, c.g, c.b, 1};
  });
  Rng rng(sky.seed);
  // Draws a star, again past the far edge when it sits near one.
  auto star = [&](double x, double y, const std::function<void(double)>& draw) {
    draw(x);
    if (x < 40) draw(x + W);
    if (x > W - 40) draw(x - W);
  };
  cairo_save(cr);
  cairo_translate(cr, -W / 2, -H / 2);
  for (int i = 0; i < 1600; ++i) {
    const double x = rng.range(0, W), y = rng.range(0, H), r = rng.range(0.35, 1.0),
                 a = rng.range(0.25, 0.85);
    const Rgb c = mix(white, sky.glint, rng.next() * 0.5);
    star(x, y, [&](double sx) { fill(cr, circle(cr, sx, y, r), c, a); });
  }
  for (int i = 0; i < 70; ++i) {
    const double x = rng.range(0, W), y = rng.range(0, H), r = rng.range(1.0, 1.8);
    const Rgb c = mix(white, sky.glint, rng.next() * 0.6);
    star(x, y, [&](double sx) {
      halo(cr, sx, y, r * 5, c, 0.35);
      fill(cr, circle(cr, sx, y, r), white, 0.95);
    });
  }
  for (int i = 0; i < 9; ++i) {
    const double x = rng.range(0, W), y = rng.range(0, H), len = rng.range(10, 22);
    star(x, y, [&](double sx) {
      halo(cr, sx, y, len * 1.3, sky.glint, 0.35);
      for (auto [dx, dy] : {std::pair{1.0, 0.0}, {0.0, 1.0}}) {
        cairo_pattern_t* g = cairo_pattern_create_radial(sx, y, 0, sx, y, len);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_move_to(cr, sx - dx * len, y - dy * len);
        cairo_line_to(cr, sx + dx * len, y + dy * len);
        cairo_set_source(cr, g);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_pattern_destroy(g);
      }
      fill(cr, circle(cr, sx, y, 1.8), white);
    });
  }
  cairo_restore(cr);
}

DrawFn sky(Sky s) {
  return [s](cairo_t* cr, double w, double h) { starField(cr, w, h, s); };
}

}  // namespace

std::vector<Drawer> backgroundArt() {
  const Sky blueViolet{navy, navyLight, hex(0x6a4ac8), violetNebula, hex(0xa8c0ff), 2};
  const Sky tealGreen{hex(0x05121a), hex(0x0a1e24), hex(0x2fae8a), teal, hex(0xa0ffe0), 5};
  const Sky crimsonPurple{hex(0x0e0714), hex(0x1a0a22), hex(0xe0506e),
                          hex(0x5a1f6e), hex(0xffb0c8), 11};
  return {
      {"space_bg2.jpg", sky(blueViolet)},
      {"space_bg2_.jpg", sky(blueViolet)},
      {"7.jpg", sky(tealGreen)},
      {"space_bg.png", sky(crimsonPurple)},
  };
}

}  // namespace art
