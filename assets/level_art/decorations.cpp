// Decorations of the "adds" layer: planets with atmospheres, ringed giants, moons, nebula clouds,
// asteroid clusters, space stations and derelict wrecks. They sit behind the action, so they are
// a little dimmer and softer than the ships.
#include <cmath>

#include "assets/level_art/bodies.h"
#include "assets/level_art/level_art.h"

namespace art {
namespace {
using namespace pal;

// Half the shorter side, scaled by k: a 200 by 120 image with k = 0.8 gives 60 * 0.8 = 48. With k
// below 1, a centred circle of this radius keeps clear of all four edges.
double fit(double w, double h, double k) { return std::min(w, h) / 2 * k; }

DrawFn planetArt(Rgb dark, Rgb mid, Rgb light, Surface s, Rgb atmo, double haze, uint32_t seed,
                 double k = 0.8) {
  // The lambda copies its captures because it runs after planetArt() has returned; capturing by
  // reference would leave it reading dead parameters. The image size is known only when it is
  // called, so the radius is worked out in here.
  return [=](cairo_t* cr, double w, double h) {
    planet(cr, {0, 0, fit(w, h, k), dark, mid, light, s, atmo, haze, seed});
  };
}

DrawFn ringedArt(Rgb dark, Rgb mid, Rgb light, Surface s, Rgb ringColor, double tilt,
                 uint32_t seed) {
  return [=](cairo_t* cr, double w, double h) {
    // The planet is limited by width or height, whichever is tighter. For 300 by 200, min(81, 80)
    // gives r = 80, and the ring then runs from 80 * 1.25 = 100 out to min(146, 168) = 146.
    const double r = std::min(w * 0.27, h * 0.4);
    // The cap keeps the ring 4 units inside the left and right edges. It applies whenever width
    // decides r, since 0.27 * 2.1 is more than half the width. The outer radius stays above the
    // inner r * 1.25 as long as w is over about 25.
    const double r1 = std::min(w / 2 - 4, r * 2.1);
    // The planet has to be painted between the two ring calls: it covers what the first one draws
    // and is covered by the second. Both calls must keep the same radii, flattening and tilt, or
    // the two parts will not line up; only the last flag differs.
    ring(cr, 0, 0, r * 1.25, r1, 0.28, tilt, ringColor, true);
    planet(cr, {0, 0, r, dark, mid, light, s, lighten(mid, 0.3), 0.5, seed});
    ring(cr, 0, 0, r * 1.25, r1, 0.28, tilt, ringColor, false);
  };
}

// A planet with a small moon beside it.
DrawFn planetMoonArt(Rgb dark, Rgb mid, Rgb light, Surface s, Rgb atmo, uint32_t seed) {
  return [=](cairo_t* cr, double w, double h) {
    // On a 200 by 200 image r is 66, with the planet at (-12, 8) and the moon at (68, -64) with
    // radius 13.2. Their centres are about 108 apart and the radii add up to 79, so the two do not
    // touch.
    const double r = fit(w, h, 0.66);
    planet(cr, {-w * 0.06, h * 0.04, r, dark, mid, light, s, atmo, 0.8, seed});
    // The moon has its own fixed greys whatever palette the planet uses, and seed + 1 so that it
    // does not share the planet's seed.
    planet(cr, {w * 0.34, -h * 0.32, r * 0.2, hex(0x3a3a44), hex(0x8a8a96), hex(0xd8d8e0),
                Surface::Craters, hex(0x9090a0), 0.2, seed + 1});
  };
}

DrawFn nebulaArt(Rgb inner, Rgb outer, double strength, uint32_t seed) {
  return [=](cairo_t* cr, double w, double h) {
    nebula(cr, 0, 0, w / 2 - 2, h / 2 - 2, inner, outer, strength, seed);
    // The generator is created inside the lambda, so each draw starts again from the same seed.
    // Moving it outside would make the result depend on earlier draws.
    Rng rng(seed);
    for (int i = 0; i < 6; ++i) {
      // Stars stay within the middle 60 percent of each side. Each one takes x, y and then a halo
      // size from the generator, so an extra draw in this loop would move the stars that follow.
      const double x = rng.range(-w * 0.3, w * 0.3), y = rng.range(-h * 0.3, h * 0.3);
      halo(cr, x, y, rng.range(6, 16), lighten(inner, 0.6), 0.6);
      fill(cr, circle(cr, x, y, 1.2), white, 0.9);
    }
  };
}

// Several asteroids of different sizes scattered over the image.
DrawFn clusterArt(Rgb tone, int count, uint32_t seed) {
  return [=](cairo_t* cr, double w, double h) {
    Rng rng(seed);
    struct Rock {
      double x, y, r;
    };
    std::vector<Rock> rocks;
    // Rocks are placed by trial: a candidate that crowds an earlier rock is dropped and another is
    // drawn. The limit of 400 tries ends the search when the image is too full, so fewer than
    // count rocks may result.
    for (int tries = 0; tries < 400 && int(rocks.size()) < count; ++tries) {
      // The first rock is always large and centred, which means a count of 1 gives a single big
      // asteroid. Later ones are smaller, and their centres are kept r away from each edge so that
      // the whole circle fits.
      const double r = (rocks.empty() ? 0.32 : rng.range(0.08, 0.2)) * std::min(w, h);
      const double x = rocks.empty() ? 0 : rng.range(-w / 2 + r, w / 2 - r);
      const double y = rocks.empty() ? 0 : rng.range(-h / 2 + r, h / 2 - r);
      bool clear = true;
      // Bounding circles may overlap by up to 5 percent of their summed radii. With radii 64 and
      // 20 the centres must be more than 79.8 apart.
      for (const Rock& o : rocks) clear = clear && std::hypot(o.x - x, o.y - y) > (o.r + r) * 0.95;
      if (clear) rocks.push_back({x, y, r});
    }
    for (const Rock& k : rocks) {
      Poly hull;
      const int n = 7 + int(rng.next() * 3);
      for (int i = 0; i < n; ++i) {
        // The jitter is at most a fifth of a step either way, so neighbouring corners stay at
        // least 0.6 of a step apart and in angular order. With n = 8 the step is 45 degrees and
        // the jitter 9. A jitter above half a step could make the outline cross itself.
        const double a = (i + rng.range(-0.2, 0.2)) * 2 * M_PI / n;
        // The factor never exceeds 1, so the outline stays inside the circle that was used for the
        // spacing test.
        const double rr = k.r * rng.range(0.78, 1.0);
        hull.push_back({k.x + std::cos(a) * rr, k.y + std::sin(a) * rr * rng.range(0.7, 0.95)});
      }
      asteroid(cr, hull, mix(tone, hex(0x6a6070), rng.next() * 0.4), uint64_t(rng.next() * 1e9));
    }
  };
}

// A wheel station: rim, spokes, hub and solar wings.
void wheelStation(cairo_t* cr, double w, double h) {
  const double R = std::min(w, h) / 2 - 8;
  for (double s : {-1.0, 1.0}) {
    const Path mast = poly(cr, {{-4, 0}, {4, 0}, {4, s * R}, {-4, s * R}});
    plate(cr, mast, steel, white, 0.4);
    for (int i = 0; i < 2; ++i) {
      // With R = 100 the panels are centred at 55 and 80 and span 45 to 65 and 70 to 90. The rim
      // is painted later and covers the stretch from 64 to 80, so the wings show on both sides of
      // it.
      const double x = s * (R * 0.55 + i * R * 0.25);
      const Path panel = poly(cr, {{x - R * 0.1, -R * 0.12},
                                   {x + R * 0.1, -R * 0.12},
                                   {x + R * 0.1, R * 0.12},
                                   {x - R * 0.1, R * 0.12}});
      fill(cr, panel, hex(0x1f3a78));
      seams(cr, panel, {{{x, -R}, {x, R}}, {{-w, 0}, {w, 0}}}, hex(0x6f9adf), 1, 0.6);
      stroke(cr, panel, steel, 1, 0.8);
    }
  }
  cairo_save(cr);
  // The squash applies only while the rim is built; without the restore below, everything drawn
  // later would be flattened too. The spokes and lamps repeat 0.55 by hand in their y values, so
  // the factor has to change in all three places.
  cairo_scale(cr, 1, 0.55);
  const Path rim = custom(cr, [&](cairo_t* c) {
    cairo_arc(c, 0, 0, R * 0.8, 0, 2 * M_PI);
    // A new sub-path stops cairo from joining the two circles with a line. The inner circle runs
    // the opposite way, so under the nonzero winding rule it cuts a hole and leaves a band from
    // 0.64 R to 0.8 R.
    cairo_new_sub_path(c);
    cairo_arc_negative(c, 0, 0, R * 0.64, 2 * M_PI, 0);
  });
  cairo_restore(cr);
  plate(cr, rim, hex(0x6a7488), hex(0xc0d0e0), 0.7);
  for (int i = 0; i < 6; ++i) {
    const double a = i * M_PI / 3;
    stroke(cr,
           custom(cr,
                  [&](cairo_t* c) {
                    cairo_move_to(c, 0, 0);
                    // Spokes end at 0.66 R, slightly past the rim's inner edge at 0.64 R, so no
                    // gap shows where they meet.
                    cairo_line_to(c, std::cos(a) * R * 0.66, std::sin(a) * R * 0.66 * 0.55);
                  }),
           steel, 3, 0.9);
  }
  for (int i = 0; i < 16; ++i) {
    const double a = i * M_PI / 8;
    // 0.72 R is midway between the rim's two edges. Even lamps are cyan and odd ones amber.
    orb(cr, std::cos(a) * R * 0.72, std::sin(a) * R * 0.72 * 0.55, 1.8, i % 2 ? amber : cyan);
  }
  // The hub comes after the spokes to cover the point where all six meet.
  plate(cr, ellipse(cr, 0, 0, R * 0.16, R * 0.2), hex(0x6a7488), white, 0.6);
  orb(cr, 0, 0, R * 0.05, cyan);
}

// A modular station: a long core with habitat drums, radiators and solar arrays.
void modularStation(cairo_t* cr, double w, double h) {
  const double X = w / 2 - 8, Y = h / 2 - 8;
  for (double s : {-1.0, 1.0}) {
    const Path truss = poly(cr, {{-3, 0}, {3, 0}, {3, s * Y * 0.95}, {-3, s * Y * 0.95}});
    plate(cr, truss, steel, white, 0.4);
    for (int i = 0; i < 2; ++i) {
      // Arrays are centred at 0.45 Y and 0.73 Y with a half height of 0.11 Y, so they span 0.34 to
      // 0.56 and 0.62 to 0.84. That leaves a gap between them and keeps both within the truss,
      // which ends at 0.95 Y.
      const double y = s * (Y * 0.45 + i * Y * 0.28);
      const Path arr = poly(cr, {{-X * 0.45, y - Y * 0.11},
                                 {X * 0.45, y - Y * 0.11},
                                 {X * 0.45, y + Y * 0.11},
                                 {-X * 0.45, y + Y * 0.11}});
      fill(cr, arr, hex(0x1c3470));
      std::vector<std::pair<Pt, Pt>> grid;
      for (int k = -4; k <= 4; ++k) grid.push_back({{k * X * 0.1, -h}, {k * X * 0.1, h}});
      grid.push_back({{-w, y}, {w, y}});
      seams(cr, arr, grid, hex(0x7aa8ef), 1, 0.5);
      stroke(cr, arr, steel, 1.2, 0.8);
    }
  }
  const Path core = poly(cr, {{-X, -Y * 0.07}, {X, -Y * 0.07}, {X, Y * 0.07}, {-X, Y * 0.07}});
  plate(cr, core, hex(0x7a8498), white, 0.6);
  // Each tuple is centre, half width and half height. Only the first names its type; the other two
  // braced lists take it from there. The drums span -0.81 to -0.49, -0.15 to 0.25 and 0.58 to 0.82
  // of X, so they stay apart and within the core.
  for (auto [x, rx, ry] : {std::tuple{-X * 0.65, X * 0.16, Y * 0.2},
                           {X * 0.05, X * 0.2, Y * 0.26},
                           {X * 0.7, X * 0.12, Y * 0.16}}) {
    const Path drum = poly(cr, {{x - rx, -ry}, {x + rx, -ry}, {x + rx, ry}, {x - rx, ry}});
    plate(cr, drum, hex(0x8e98ac), white, 0.7);
    seams(cr, drum,
          {{{x - rx * 0.5, -ry}, {x - rx * 0.5, ry}}, {{x + rx * 0.5, -ry}, {x + rx * 0.5, ry}}},
          hex(0x40485a), 1.5, 0.7);
    for (int i = 0; i < 5; ++i) orb(cr, x - rx * 0.8 + i * rx * 0.4, 0, 1.6, amber);
  }
  orb(cr, -X * 0.98, 0, 3, crimson);
  orb(cr, X * 0.98, 0, 3, toxic);
}

// Broken-off forward hull of a dead warship, its torn end trailing debris.
void wreck(cairo_t* cr, double w, double h, uint32_t seed, Rgb paint) {
  Rng rng(seed);
  const double X = w / 2 - 8, Y = h / 2 - 8;
  Poly hull = {{-X, 0}, {-X * 0.6, -Y * 0.45}, {X * 0.2, -Y * 0.55}};
  // Nine points form the torn edge, from -0.55 Y down to 0.55 Y. Only x is random, between 0.25 X
  // and 0.47 X, while y moves in equal steps, so the tear is ragged but cannot cross itself.
  for (int i = 0; i <= 8; ++i)
    hull.push_back({X * (0.35 + rng.range(-0.1, 0.12)), -Y * 0.55 + i * Y * 1.1 / 8});
  hull.push_back({-X * 0.6, Y * 0.45});
  const Path body = poly(cr, hull);
  plate(cr, body, hex(0x3e4456), hex(0x9aa4b8), 0.5);
  const Path stripe = poly(
      cr,
      {{-X * 0.7, -Y * 0.28}, {X * 0.3, -Y * 0.34}, {X * 0.3, -Y * 0.22}, {-X * 0.72, -Y * 0.18}});
  fill(cr, stripe, paint, 0.6);
  seams(cr, body, {{{-X * 0.3, -Y}, {-X * 0.3, Y}}, {{0, -Y}, {0, Y}}, {{-X, 0}, {X, 0}}},
        hex(0x1a1e28), 2, 0.7);
  for (int i = 0; i < 5; ++i) {
    const double x = rng.range(-X * 0.5, X * 0.2), y = rng.range(-Y * 0.35, Y * 0.35);
    fill(cr, ellipse(cr, x, y, rng.range(4, 10), rng.range(3, 7)), hex(0x0a0c12), 0.9);
  }
  const Path tower = poly(
      cr,
      {{-X * 0.2, -Y * 0.5}, {-X * 0.1, -Y * 0.8}, {X * 0.12, -Y * 0.78}, {X * 0.15, -Y * 0.52}});
  plate(cr, tower, hex(0x454c5e), hex(0x9aa4b8), 0.4);
  // Embers at the tear, and drifting debris.
  for (int i = 0; i < 6; ++i)
    halo(cr, X * 0.38, rng.range(-Y * 0.5, Y * 0.5), rng.range(5, 12), engine, 0.5);
  // Debris starts at 0.5 X, just beyond the furthest the tear can reach at 0.47 X.
  for (int i = 0; i < 9; ++i) {
    const double x = rng.range(X * 0.5, X), y = rng.range(-Y * 0.9, Y * 0.9), s = rng.range(4, 14);
    // Each piece is shaped and turned around the origin and only then moved into place, so it
    // rotates about its own middle.
    const Path bit =
        poly(cr, rotated({{-s, -s * 0.4}, {s, -s * 0.6}, {s * 0.6, s * 0.5}, {-s * 0.8, s * 0.3}},
                         rng.range(0, 360)));
    cairo_save(cr);
    cairo_translate(cr, x, y);
    plate(cr, bit, hex(0x4a5062), hex(0x9aa4b8), 0.4);
    cairo_restore(cr);
  }
}

// A broken ring gate: arc segments of a great ring with dark gaps and sparking ends.
void brokenGate(cairo_t* cr, double w, double h) {
  const double R = std::min(w, h) / 2 - 10;
  halo(cr, 0, 0, R * 0.75, violet, 0.18);
  // Start and end angles in degrees. The gaps between segments are 20, 25 and, across the wrap
  // from 175 to -160, another 25.
  const double spans[][2] = {{-160, -40}, {-20, 70}, {95, 175}};
  for (auto [a0, a1] : spans) {
    // The outer arc runs from a0 to a1 and the inner one back from a1 to a0, so the joined points
    // trace one closed band. Running both the same way would make the outline cross itself.
    const Path seg =
        poly(cr, join({arc(0, 0, R, R, a0, a1, 30), arc(0, 0, R * 0.8, R * 0.8, a1, a0, 30)}));
    plate(cr, seg, hex(0x4a5268), hex(0xb0a0ff), 0.6);
    for (int i = 0; i < 5; ++i) {
      // Lamps sit in the middle of five equal parts, away from the broken ends. The span from -160
      // to -40 has parts of 24 degrees, so its first lamp is at -148.
      const double a = (a0 + (a1 - a0) * (i + 0.5) / 5) * M_PI / 180;
      orb(cr, std::cos(a) * R * 0.9, std::sin(a) * R * 0.9, 2, violet);
    }
    for (double a : {a0, a1}) {
      const double t = a * M_PI / 180;
      halo(cr, std::cos(t) * R * 0.9, std::sin(t) * R * 0.9, 14, magenta, 0.55);
    }
  }
}

}  // namespace

// Functions that already take (cr, w, h) are listed directly. The wrecks also need a seed and a
// paint colour, so small lambdas supply these. Changing a seed changes that picture's random
// layout.
std::vector<Drawer> decorationArt() {
  const Rgb atmoBlue = hex(0x6fb8ff), atmoTeal = hex(0x5fe0d0);
  return {
      {"add.png", ringedArt(hex(0x4a2a18), hex(0xb07a48), hex(0xf0d0a0), Surface::Bands,
                            hex(0xd8c0a0), -12, 1)},
      {"add1.png", clusterArt(hex(0x7a6a5e), 9, 2)},
      {"add (1).png", wheelStation},
      {"add (2).png", planetArt(hex(0x2a2a30), hex(0x787884), hex(0xc8c8d2), Surface::Craters,
                                hex(0xa0a0b0), 0.15, 3, 0.84)},
      {"add (3).png", ringedArt(hex(0x1e2a50), hex(0x4a78b8), hex(0xb0d8ff), Surface::Bands,
                                hex(0xa0c8ff), 14, 4)},
      {"add (4).png", nebulaArt(hex(0xff8ab8), rose, 0.75, 5)},
      {"add (5).png", planetArt(hex(0x082838), hex(0x0f6a7e), hex(0x7ad8b0), Surface::Continents,
                                atmoTeal, 0.8, 6)},
      {"add (6).png", clusterArt(hex(0x6e6258), 1, 7)},
      {"add (7).png", planetArt(hex(0x200806), hex(0x5a1c10), hex(0x9a4a2a), Surface::Lava,
                                hex(0xff7a3a), 0.6, 8)},
      {"add (8).png", nebulaArt(hex(0xb08aff), violetNebula, 0.75, 9)},
      {"add (10).png", planetArt(hex(0x281a40), hex(0x6a4a9a), hex(0xd0b0f0), Surface::Bands,
                                 hex(0xb08aff), 0.7, 10, 0.9)},
      {"add (11).png", [](cairo_t* cr, double w, double h) { wreck(cr, w, h, 11, crimson); }},
      {"add (12).png", clusterArt(hex(0x726a62), 3, 12)},
      {"add (13).png", nebulaArt(hex(0x6ff0d8), teal, 0.7, 13)},
      {"add (14).png", ringedArt(hex(0x4a6a88), hex(0xa8c8e0), hex(0xf0faff), Surface::Ice,
                                 hex(0xd0e8ff), -24, 14)},
      {"add (15).png", planetArt(hex(0x301810), hex(0x8a5038), hex(0xd8a080), Surface::Craters,
                                 hex(0xd09070), 0.2, 15, 0.84)},
      {"add (16).png", modularStation},
      {"add (18).png", clusterArt(hex(0x6a625c), 6, 18)},
      {"add (19).png", planetArt(hex(0x06163a), hex(0x1a4a8a), hex(0x6a9a4a), Surface::Continents,
                                 atmoBlue, 0.9, 19)},
      {"add (20).png", nebulaArt(hex(0x8af0a0), hex(0x0f5a4e), 0.7, 20)},
      {"add (21).png", brokenGate},
      {"add (22).png", planetMoonArt(hex(0x1a1038), hex(0x5a3a9a), hex(0xc0a0f0), Surface::Bands,
                                     hex(0xb090ff), 22)},
      {"add (23).png", nebulaArt(hex(0xe08aff), hex(0x5a1f6e), 0.75, 23)},
      {"add (24).png", planetArt(hex(0x304050), hex(0x8aa0b4), hex(0xe8f4ff), Surface::Ice,
                                 hex(0xc0e0ff), 0.35, 24, 0.84)},
      {"add (25).png", ringedArt(hex(0x4a2808), hex(0xc08028), hex(0xffe0a0), Surface::Bands,
                                 hex(0xffd090), 20, 25)},
      {"add (26).png", clusterArt(hex(0x70665e), 7, 26)},
      {"add (27).png", nebulaArt(hex(0xff7a7a), hex(0x6e1a2a), 0.75, 27)},
      {"add (28).png", [](cairo_t* cr, double w, double h) { wreck(cr, w, h, 28, violet); }},
  };
}

}  // namespace art
