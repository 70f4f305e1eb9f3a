// The fifteen enemy types. Each has its own silhouette and colour so it reads at play size;
// all face left, towards the player. Sizes come from the level records; shapes scale to them.
#include <cmath>

#include "assets/level_art/level_art.h"

namespace art {
namespace {
using namespace pal;

// Half extents with a margin left for glows.
struct Box {
  double x, y;
  // Turns the full image size into distances from the centre: 100 by 60 with the default margin
  // gives x = 44 and y = 24. Each side must be longer than twice the margin, or the extent drops
  // to zero or below and the shapes collapse or flip.
  Box(double w, double h, double margin = 6) : x(w / 2 - margin), y(h / 2 - margin) {}
};

// 101: crimson crescent, horns reaching forward around a glowing eye.
void crescent(cairo_t* cr, double w, double h) {
  const Box b(w, h);
  // The two arcs are walked in opposite directions so that, joined, they make one closed outline.
  // On the centre line the outer arc reaches -0.1 + 1.1 = 1.0 of b.x and the inner one -0.95 +
  // 1.15 = 0.2, which sets the thickness of the back.
  const Poly outer = arc(-b.x * 0.1, 0, b.x * 1.1, b.y, -150, 150, 40);
  const Poly inner = arc(-b.x * 0.95, 0, b.x * 1.15, b.y * 0.62, 118, -118, 40);
  const Path shell = poly(cr, join({outer, inner}));
  glow(cr, shell, crimson, 10, 0.3);
  plate(cr, shell, crimson, hex(0xff9aa8));
  seams(cr, shell, {{{0, -b.y}, {b.x * 0.2, -b.y * 0.3}}, {{0, b.y}, {b.x * 0.2, b.y * 0.3}}},
        darken(crimson, 0.6), 1.5, 0.7);
  // Spine plates on the back of the crescent.
  for (double s : {-1.0, 1.0}) {
    // The sign s multiplies each y, so the same three corners serve above and below the centre
    // line.
    const Path fin = poly(
        cr,
        {{b.x * 0.55, s * b.y * 0.1}, {b.x * 1.0, s * b.y * 0.25}, {b.x * 0.75, s * b.y * 0.5}});
    plate(cr, fin, gunmetal, steel);
  }
  // The pod spans -0.37 to 0.47 of b.x and so overlaps the shell's inner edge at 0.2. Moved much
  // further forward, it would float free of the crescent.
  const Path pod = ellipse(cr, b.x * 0.05, 0, b.x * 0.42, b.y * 0.26);
  plate(cr, pod, gunmetal, steel);
  orb(cr, -b.x * 0.12, 0, b.y * 0.12, eye);
}

// 102: magenta spiked pod with three forward spikes.
void spikePod(cairo_t* cr, double w, double h) {
  const Box b(w, h);
  const double r = std::min(b.x, b.y) * 0.55;
  for (double a : {180.0, 140.0, 220.0, 60.0, 300.0}) {
    // Angles are in degrees, with 180 pointing left. The forward spike reaches the full extent,
    // those at 140 and 220 reach 0.95 and the rear pair 0.8. Comparing with == is exact here
    // because a comes straight from the literals in the loop.
    const double t = a * M_PI / 180, len = (a == 180 ? 1.0 : (a < 250 && a > 100 ? 0.95 : 0.8));
    const double tx = std::cos(t) * b.x * len, ty = std::sin(t) * b.y * len;
    // This is the spike's direction turned by 90 degrees, with length 0.28 r. Adding and
    // subtracting it gives the two base corners.
    const double nx = -std::sin(t) * r * 0.28, ny = std::cos(t) * r * 0.28;
    // The base lies 0.7 r from the centre, and the body is painted afterwards to cover it. The tip
    // uses b.x and b.y separately, so spikes stretch with a wide or tall image while the round
    // body does not.
    const Path spike = poly(cr, {{std::cos(t) * r * 0.7 + nx, std::sin(t) * r * 0.7 + ny},
                                 {tx, ty},
                                 {std::cos(t) * r * 0.7 - nx, std::sin(t) * r * 0.7 - ny}});
    glow(cr, spike, magenta, 6, 0.3);
    plate(cr, spike, steel, white, 0.7);
  }
  const Path body = circle(cr, b.x * 0.08, 0, r);
  glow(cr, body, magenta, 12, 0.35);
  plate(cr, body, magenta, hex(0xffb0ff));
  seams(cr, body, {{{b.x * 0.08 - r, 0}, {b.x * 0.08 + r, 0}}, {{b.x * 0.08, -r}, {b.x * 0.08, r}}},
        darken(magenta, 0.6), 2, 0.5);
  const Path band = ellipse(cr, b.x * 0.08, 0, r * 0.55, r * 0.55);
  plate(cr, band, gunmetal, steel);
  orb(cr, -b.x * 0.02, 0, r * 0.28, eye);
}

// 103: violet manta with tall swept wings.
void manta(cairo_t* cr, double w, double h) {
  const Box b(w, h);
  // The points describe only the half with negative y, from the nose at -b.x to the tail notch at
  // 0.8 b.x. Both end points lie on the centre line so that the two halves meet there.
  const Path wings = smooth(cr,
                            mirrored({{-b.x, 0},
                                      {-b.x * 0.4, -b.y * 0.25},
                                      {b.x * 0.3, -b.y},
                                      {b.x * 0.45, -b.y * 0.92},
                                      {b.x * 0.2, -b.y * 0.35},
                                      {b.x, -b.y * 0.12},
                                      {b.x * 0.8, 0}}),
                            0.6);
  glow(cr, wings, violet, 10, 0.35);
  plate(cr, wings, violet, hex(0xc8b4ff));
  // Seam lines do not pass through mirrored(), so each one is written twice with the sign of y
  // changed. Moving one means moving its partner.
  seams(cr, wings,
        {{{-b.x * 0.3, -b.y * 0.2}, {b.x * 0.35, -b.y * 0.9}},
         {{-b.x * 0.3, b.y * 0.2}, {b.x * 0.35, b.y * 0.9}}},
        lighten(violet, 0.5), 1.5, 0.6);
  // Painted after the wings so that the fuselage covers the middle where they join.
  const Path body = smooth(
      cr,
      mirrored(
          {{-b.x * 0.85, 0}, {-b.x * 0.3, -b.y * 0.16}, {b.x * 0.6, -b.y * 0.12}, {b.x * 0.9, 0}}),
      0.8);
  plate(cr, body, gunmetal, steel);
  orb(cr, -b.x * 0.42, 0, b.y * 0.07, eye);
  // At 0.8 of b.y the wing is narrow, roughly 0.11 to 0.40 of b.x, so x = 0.32 keeps the lamp on
  // it. Changing the wing outline may leave the lamps hanging in space.
  for (double s : {-1.0, 1.0}) orb(cr, b.x * 0.32, s * b.y * 0.8, b.y * 0.035, violet);
  halo(cr, b.x * 0.85, 0, b.y * 0.15, engine, 0.8);
}

// 104: amber ring-ship: an armoured ring around a core, cannon forward.
void ringShip(cairo_t* cr, double w, double h) {
  const Box b(w, h, 8);
  // The ring's centre is shifted back by 0.12 R, so its rear edge is at 1.12 R. With the factor
  // 0.86 that is 0.963 of the smaller extent, just inside the box; raising the factor past about
  // 0.89 would push it out.
  const double R = std::min(b.x, b.y) * 0.86;
  halo(cr, 0, 0, R * 1.15, amber, 0.25);
  const Path ring = custom(cr, [&](cairo_t* c) {
    cairo_arc(c, R * 0.12, 0, R, 0, 2 * M_PI);
    cairo_new_sub_path(c);
    // The inner circle runs backwards so that it cuts a hole under the nonzero winding rule. Drawn
    // forwards, it would leave a filled disc.
    cairo_arc_negative(c, R * 0.12, 0, R * 0.64, 2 * M_PI, 0);
  });
  plate(cr, ring, gunmetal, amber);
  // Armour segments on the ring.
  for (int i = 0; i < 8; ++i) {
    // Segments repeat every 45 degrees but cover only 29, from 8 to 37 and then from 53 to 82,
    // leaving gaps of 16. The struts at 45, 135, 225 and 315 degrees line up with four of these
    // gaps.
    const double a0 = i * 45 + 8, a1 = i * 45 + 37;
    const Path seg = poly(cr, join({arc(R * 0.12, 0, R * 0.96, R * 0.96, a0, a1, 8),
                                    arc(R * 0.12, 0, R * 0.7, R * 0.7, a1, a0, 8)}));
    plate(cr, seg, i % 2 ? amber : darken(amber, 0.25), white, 0.6);
  }
  // Struts to the core.
  for (double a : {45.0, 135.0, 225.0, 315.0}) {
    const double t = a * M_PI / 180;
    // The four corners are two points along the strut's direction, at 0.2 R and 0.68 R, each moved
    // 6 units to either side. The outer end overlaps the ring, which begins at 0.64 R, and the
    // core hides the inner end. The width of 12 is fixed and does not scale with R.
    const Path strut = poly(cr, {{R * 0.12 + std::cos(t) * R * 0.2 - std::sin(t) * 6,
                                  std::sin(t) * R * 0.2 + std::cos(t) * 6},
                                 {R * 0.12 + std::cos(t) * R * 0.68 - std::sin(t) * 6,
                                  std::sin(t) * R * 0.68 + std::cos(t) * 6},
                                 {R * 0.12 + std::cos(t) * R * 0.68 + std::sin(t) * 6,
                                  std::sin(t) * R * 0.68 - std::cos(t) * 6},
                                 {R * 0.12 + std::cos(t) * R * 0.2 + std::sin(t) * 6,
                                  std::sin(t) * R * 0.2 - std::cos(t) * 6}});
    plate(cr, strut, steel, white, 0.5);
  }
  // Starting at -0.1 R, this length ends at -b.x + 4, so the muzzle stays near the left edge even
  // when height limits R. The core is painted next and covers the rear of the barrel.
  barrel(cr, -R * 0.1, 0, b.x - R * 0.1 - 4, R * 0.16, gunmetal, amber);
  const Path core = circle(cr, R * 0.12, 0, R * 0.3);
  plate(cr, core, gunmetal, amber);
  orb(cr, R * 0.12, 0, R * 0.18, eye);
}

// 105: radially symmetric turret: four barrels around a green core, so it may spin freely.
void turret(cairo_t* cr, double w, double h) {
  const Box b(w, h);
  const double R = std::min(b.x, b.y);
  for (int i = 0; i < 4; ++i) {
    // Saving and restoring around each barrel keeps the turns from adding up. Without it the
    // second barrel would be at 45 + 135 = 180 degrees instead of 135.
    cairo_save(cr);
    cairo_rotate(cr, i * M_PI / 2 + M_PI / 4);
    // The barrel starts 0.45 R from the centre, under the octagon that is painted later, so its
    // rear end is hidden.
    barrel(cr, -R * 0.45, 0, R * 0.5, R * 0.2, gunmetal, toxic);
    cairo_restore(cr);
  }
  Poly oct;
  for (int i = 0; i < 8; ++i) {
    // The offset of 22.5 degrees puts flat sides, not corners, at multiples of 45, so each barrel
    // comes out through the middle of a side.
    const double a = (i * 45 + 22.5) * M_PI / 180;
    oct.push_back({std::cos(a) * R * 0.62, std::sin(a) * R * 0.62});
  }
  const Path base = poly(cr, oct);
  glow(cr, base, toxic, 8, 0.3);
  plate(cr, base, gunmetal, steel);
  const Path ring = circle(cr, 0, 0, R * 0.45);
  plate(cr, ring, steel, white, 0.6);
  seams(cr, ring, {{{-R * 0.45, 0}, {R * 0.45, 0}}, {{0, -R * 0.45}, {0, R * 0.45}}},
        darken(gunmetal, 0.4), 2, 0.6);
  for (int i = 0; i < 8; ++i) {
    const double a = i * 45 * M_PI / 180;
    // The octagon's flat sides are about 0.57 R from the centre and the inner ring ends at 0.45 R.
    // Lamps at 0.54 R with radius 0.03 R just fit between them.
    orb(cr, std::cos(a) * R * 0.54, std::sin(a) * R * 0.54, R * 0.03, toxic);
  }
  orb(cr, 0, 0, R * 0.2, toxic);
}

// 106: black dart, fast and thin, red edge lights.
void blackDart(cairo_t* cr, double w, double h) {
  const Box b(w, h, 4);
  const Rgb black = hex(0x2c3246);
  // The outline ends at 0.9 b.x on the centre line after passing 0.7 b.x, and its wing tips reach
  // the full height only near the rear, which keeps the front narrow.
  const Path hull = poly(cr, mirrored({{-b.x, 0},
                                       {b.x * 0.3, -b.y * 0.45},
                                       {b.x * 0.85, -b.y},
                                       {b.x, -b.y * 0.85},
                                       {b.x * 0.7, -b.y * 0.25},
                                       {b.x * 0.9, 0}}));
  glow(cr, hull, crimson, 6, 0.35);
  plate(cr, hull, black, crimson, 0.9);
  seams(cr, hull,
        {{{-b.x, 0}, {b.x, 0}},
         {{b.x * 0.3, -b.y * 0.45}, {b.x * 0.7, -b.y * 0.25}},
         {{b.x * 0.3, b.y * 0.45}, {b.x * 0.7, b.y * 0.25}}},
        crimson, 1.2, 0.8);
  const Path canopy =
      smooth(cr, mirrored({{-b.x * 0.35, 0}, {-b.x * 0.05, -b.y * 0.14}, {b.x * 0.25, 0}}));
  glass(cr, canopy, eye);
  halo(cr, b.x * 0.9, 0, b.y * 0.4, engine, 0.8);
}

// 107: heavy gunship: chunky gunmetal hull, crimson armour, twin cannons.
void gunship(cairo_t* cr, double w, double h) {
  const Box b(w, h);
  // Cannons go first so that the hull and side pods cover their rear ends. Each starts at -0.35
  // b.x and is 0.65 b.x long, which brings the muzzle to the box edge at -b.x.
  for (double s : {-1.0, 1.0})
    barrel(cr, -b.x * 0.35, s * b.y * 0.5, b.x * 0.65, b.y * 0.16, steel, eye);
  const Path hull = poly(cr, mirrored({{-b.x * 0.75, -b.y * 0.1},
                                       {-b.x * 0.5, -b.y * 0.45},
                                       {b.x * 0.1, -b.y * 0.55},
                                       {b.x * 0.7, -b.y * 0.4},
                                       {b.x, -b.y * 0.2},
                                       {b.x, 0}}));
  glow(cr, hull, crimson, 10, 0.25);
  plate(cr, hull, gunmetal, steel);
  for (double s : {-1.0, 1.0}) {
    // Corners are given for the upper pod, and the last argument s flips y for the lower one:
    // -0.35 b.y becomes 0.35 b.y when s is -1.
    const Path pod = poly(cr, transformed({{-b.x * 0.45, -b.y * 0.35},
                                           {-b.x * 0.3, -b.y},
                                           {b.x * 0.45, -b.y},
                                           {b.x * 0.7, -b.y * 0.4}},
                                          1, s));
    plate(cr, pod, crimson, hex(0xffa0a8));
    // These lines run the full height from -b.y to b.y, so the same pair crosses either pod and
    // needs no sign change.
    seams(cr, pod, {{{-b.x * 0.1, -b.y}, {-b.x * 0.1, b.y}}, {{b.x * 0.2, -b.y}, {b.x * 0.2, b.y}}},
          darken(crimson, 0.6), 1.5, 0.7);
    halo(cr, b.x * 0.72, s * b.y * 0.7, b.y * 0.2, engine, 0.7);
  }
  seams(cr, hull, {{{-b.x * 0.6, 0}, {b.x, 0}}}, darken(gunmetal, 0.5), 2, 0.6);
  const Path bridge = smooth(
      cr,
      mirrored(
          {{-b.x * 0.6, 0}, {-b.x * 0.3, -b.y * 0.18}, {b.x * 0.1, -b.y * 0.15}, {b.x * 0.2, 0}}));
  glass(cr, bridge, eye);
  halo(cr, b.x * 0.98, 0, b.y * 0.3, engine, 0.8);
}

// 108: toxic-green beetle pod with a split carapace and forward mandibles.
void beetle(cairo_t* cr, double w, double h) {
  const Box b(w, h);
  // Mandibles and fins are painted before the shell and head, which then cover their inner ends.
  // Moving this loop later would show the roots lying on top of the carapace.
  for (double s : {-1.0, 1.0}) {
    const Path mandible = smooth(cr,
                                 transformed({{-b.x * 0.2, -b.y * 0.25},
                                              {-b.x * 0.9, -b.y * 0.35},
                                              {-b.x, -b.y * 0.12},
                                              {-b.x * 0.6, -b.y * 0.18},
                                              {-b.x * 0.1, -b.y * 0.05}},
                                             1, s),
                                 0.7);
    plate(cr, mandible, steel, white, 0.6);
    const Path fin = poly(cr, transformed({{b.x * 0.1, -b.y * 0.6},
                                           {b.x * 0.55, -b.y},
                                           {b.x, -b.y * 0.95},
                                           {b.x * 0.6, -b.y * 0.45}},
                                          1, s));
    plate(cr, fin, gunmetal, toxic);
  }
  // The shell is centred slightly to the rear and spans -0.6 to 0.84 of b.x, leaving room in front
  // for the head and mandibles.
  const Path shell = ellipse(cr, b.x * 0.12, 0, b.x * 0.72, b.y * 0.72);
  glow(cr, shell, toxic, 10, 0.3);
  plate(cr, shell, darken(toxic, 0.25), hex(0xc8ffc8));
  seams(cr, shell, {{{-b.x, 0}, {b.x, 0}}, {{b.x * 0.12, -b.y * 0.72}, {b.x * 0.12, b.y * 0.72}}},
        darken(toxic, 0.7), 2, 0.6);
  for (double s : {-1.0, 1.0}) {
    // Lamps step outwards and back, from (0.2, 0.3) to (0.56, 0.46) in box units. All three lie on
    // the shell; a fourth at (0.74, 0.54) would fall outside its ellipse.
    for (int i = 0; i < 3; ++i)
      orb(cr, b.x * (0.2 + i * 0.18), s * b.y * (0.3 + i * 0.08), b.x * 0.04, toxic);
  }
  // The head spans -0.8 to -0.2 of b.x, overlapping the shell's front at -0.6, and has to be
  // painted after it to stay on top.
  const Path head = ellipse(cr, -b.x * 0.5, 0, b.x * 0.3, b.y * 0.22);
  plate(cr, head, gunmetal, steel);
  orb(cr, -b.x * 0.58, 0, b.x * 0.1, eye);
}

// 109: small amber saucer drone.
void drone(cairo_t* cr, double w, double h) {
  const Box b(w, h, 5);
  // The layers depend on their order: disc, underside, dome, then eye and lamps. Both the
  // underside and the dome overlap the disc, so painting the disc later would cut them off.
  // Smaller y is higher up, as is usual in cairo.
  const Path disc = ellipse(cr, 0, b.y * 0.1, b.x, b.y * 0.42);
  glow(cr, disc, amber, 8, 0.35);
  plate(cr, disc, amber, white, 0.8);
  const Path under = ellipse(cr, 0, b.y * 0.35, b.x * 0.5, b.y * 0.22);
  plate(cr, under, gunmetal, steel);
  const Path dome = ellipse(cr, 0, -b.y * 0.2, b.x * 0.48, b.y * 0.5);
  plate(cr, dome, gunmetal, amber);
  orb(cr, -b.x * 0.15, -b.y * 0.25, b.y * 0.2, eye);
  // Five lamps run from -0.76 to 0.76 of b.x. They come last because the middle ones fall where
  // the dome and underside overlap the disc.
  for (int i = -2; i <= 2; ++i) orb(cr, i * b.x * 0.38, b.y * 0.2, b.y * 0.05, amber);
}

// 110: magenta twin-blade arrow: blades sweep back above and below a needle nose.
void bladeArrow(cairo_t* cr, double w, double h) {
  const Box b(w, h);
  for (double s : {-1.0, 1.0}) {
    const Path blade = smooth(cr,
                              transformed({{-b.x * 0.4, -b.y * 0.08},
                                           {b.x * 0.1, -b.y * 0.6},
                                           {b.x * 0.75, -b.y},
                                           {b.x * 0.35, -b.y * 0.55},
                                           {b.x * 0.6, -b.y * 0.1}},
                                          1, s),
                              0.5);
    glow(cr, blade, magenta, 8, 0.35);
    plate(cr, blade, magenta, hex(0xffc0ff));
    // The seam is drawn in canvas coordinates and is not passed through transformed(), so s must
    // be applied to its y values by hand. Without it both blades would get the upper blade's line.
    seams(cr, blade, {{{-b.x * 0.2, -b.y * 0.2 * s}, {b.x * 0.7, -b.y * 0.95 * s}}},
          lighten(magenta, 0.5), 1.2, 0.7);
  }
  // The body follows the blades and covers their roots, which begin about 0.1 b.y from the centre
  // line.
  const Path body = poly(cr, mirrored({{-b.x, 0},
                                       {-b.x * 0.2, -b.y * 0.12},
                                       {b.x * 0.8, -b.y * 0.1},
                                       {b.x, -b.y * 0.03},
                                       {b.x, 0}}));
  plate(cr, body, gunmetal, steel);
  orb(cr, -b.x * 0.25, 0, b.y * 0.06, eye);
  halo(cr, b.x * 0.95, 0, b.y * 0.12, engine, 0.9);
}

// 111: laser gunner: a long emitter lance on a heavy crimson frame.
void laserGunner(cairo_t* cr, double w, double h) {
  const Box b(w, h, 8);
  for (double s : {-1.0, 1.0}) {
    const Path wing = poly(cr, transformed({{-b.x * 0.2, -b.y * 0.2},
                                            {b.x * 0.2, -b.y},
                                            {b.x * 0.75, -b.y * 0.95},
                                            {b.x, -b.y * 0.45},
                                            {b.x * 0.6, -b.y * 0.2}},
                                           1, s));
    glow(cr, wing, crimson, 10, 0.25);
    plate(cr, wing, crimson, hex(0xff9aa8));
    // Each y carries s here because only the wing's corners went through transformed().
    seams(cr, wing,
          {{{b.x * 0.1, -b.y * 0.5 * s}, {b.x * 0.9, -b.y * 0.6 * s}},
           {{b.x * 0.45, -b.y * s}, {b.x * 0.45, -b.y * 0.2 * s}}},
          darken(crimson, 0.6), 2, 0.7);
    orb(cr, b.x * 0.85, s * b.y * 0.6, b.y * 0.06, engine);
  }
  // The lance.
  const Path lance = poly(cr, mirrored({{-b.x * 0.92, -b.y * 0.06},
                                        {-b.x * 0.4, -b.y * 0.1},
                                        {-b.x * 0.1, -b.y * 0.2},
                                        {-b.x * 0.1, 0}}));
  plate(cr, lance, steel, white, 0.7);
  for (int i = 0; i < 4; ++i) {
    // Coils are centred at 0.35, 0.48, 0.61 and 0.74 of b.x in front of the middle. Their half
    // height of 0.14 b.y is more than the lance has at any of these places, so they stand out as
    // rings around it.
    const Path coil = ellipse(cr, -b.x * (0.35 + i * 0.13), 0, b.x * 0.035, b.y * 0.14);
    plate(cr, coil, crimson, eye);
  }
  // Painted after the lance to cover its blunt rear end at -0.1 b.x.
  const Path hull = smooth(cr,
                           mirrored({{-b.x * 0.3, 0},
                                     {-b.x * 0.1, -b.y * 0.3},
                                     {b.x * 0.6, -b.y * 0.32},
                                     {b.x * 0.95, -b.y * 0.15},
                                     {b.x * 0.95, 0}}),
                           0.6);
  plate(cr, hull, gunmetal, steel);
  seams(cr, hull, {{{b.x * 0.1, -b.y}, {b.x * 0.1, b.y}}, {{b.x * 0.5, -b.y}, {b.x * 0.5, b.y}}},
        darken(gunmetal, 0.5), 2, 0.6);
  const Path bridge =
      smooth(cr, mirrored({{-b.x * 0.05, 0}, {b.x * 0.15, -b.y * 0.14}, {b.x * 0.45, 0}}));
  glass(cr, bridge, eye);
  // The emitter light sits at the lance's tip, 0.92 b.x forward, and must move with it if the
  // lance changes length.
  orb(cr, -b.x * 0.93, 0, b.y * 0.08, hex(0xff3030));
}

// 112: flanker: a tall X of four wings around a slim fuselage.
void flanker(cairo_t* cr, double w, double h) {
  const Box b(w, h);
  for (double s : {-1.0, 1.0}) {
    const Path fore = poly(cr, transformed({{-b.x * 0.5, -b.y * 0.1},
                                            {-b.x * 0.2, -b.y},
                                            {b.x * 0.05, -b.y * 0.95},
                                            {b.x * 0.05, -b.y * 0.1}},
                                           1, s));
    const Path aft = poly(cr, transformed({{b.x * 0.15, -b.y * 0.1},
                                           {b.x * 0.7, -b.y * 0.75},
                                           {b.x, -b.y * 0.7},
                                           {b.x * 0.75, -b.y * 0.1}},
                                          1, s));
    // The order is fore glow, aft wing, fore wing: glow that spreads backwards is covered by the
    // aft plate, and the fore plate lies over its own glow. The wings themselves do not overlap,
    // as one ends at 0.05 b.x and the other starts at 0.15.
    glow(cr, fore, amber, 8, 0.3);
    plate(cr, aft, gunmetal, steel);
    plate(cr, fore, amber, white, 0.8);
    seams(cr, fore, {{{-b.x * 0.35, -b.y * 0.55 * s}, {0, -b.y * 0.55 * s}}}, darken(amber, 0.6), 2,
          0.6);
    // The gun is near the wing tip at 0.9 b.y and is painted after the fore wing so that it lies
    // on top. It runs from -0.1 to -0.6 of b.x.
    barrel(cr, -b.x * 0.1, s * b.y * 0.9, b.x * 0.5, b.y * 0.07, steel, eye);
  }
  const Path body = smooth(
      cr,
      mirrored({{-b.x, 0}, {-b.x * 0.5, -b.y * 0.12}, {b.x * 0.7, -b.y * 0.12}, {b.x * 0.95, 0}}),
      0.8);
  plate(cr, body, gunmetal, amber);
  orb(cr, -b.x * 0.55, 0, b.y * 0.05, eye);
  halo(cr, b.x * 0.92, 0, b.y * 0.12, engine, 0.9);
}

// 113: diver: a three-bladed shuriken that spins as it dives.
void diver(cairo_t* cr, double w, double h) {
  const Box b(w, h);
  const double R = std::min(b.x, b.y);
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    // Blades are 120 degrees apart, and the extra half turn points the first one left. Each is
    // drawn along the positive x axis in the rotated space, so the restore at the end of the pass
    // is needed to stop the turns from adding up.
    cairo_rotate(cr, i * 2 * M_PI / 3 + M_PI);
    // The blade is deliberately uneven, bulging to one side of its axis. Rotation keeps that bulge
    // on the same side for all three, whereas mirroring one would break the pinwheel.
    const Path blade = smooth(cr,
                              {{R * 0.2, -R * 0.28},
                               {R * 0.75, -R * 0.45},
                               {R, 0},
                               {R * 0.55, R * 0.02},
                               {R * 0.2, R * 0.25}},
                              0.6);
    glow(cr, blade, magenta, 8, 0.35);
    plate(cr, blade, violet, hex(0xe0c8ff));
    seams(cr, blade, {{{R * 0.25, 0}, {R * 0.95, -R * 0.05}}}, magenta, 2, 0.8);
    cairo_restore(cr);
  }
  // The blade roots lie at most 0.344 R from the centre, so a hub of 0.36 R covers them. Hub and
  // eye stay at the origin, which keeps the figure balanced as it turns.
  const Path hub = circle(cr, 0, 0, R * 0.36);
  plate(cr, hub, gunmetal, magenta);
  orb(cr, 0, 0, R * 0.17, eye);
}

// 114: big green saucer, seen slightly from above.
void saucer(cairo_t* cr, double w, double h) {
  const Box b(w, h, 8);
  halo(cr, 0, b.y * 0.55, b.x * 0.55, toxic, 0.35);
  const Path belly = ellipse(cr, 0, b.y * 0.3, b.x * 0.55, b.y * 0.42);
  plate(cr, belly, gunmetal, steel);
  // Once the disc is painted, the belly shows only between 0.52 and 0.72 of b.y. This light,
  // centred at 0.62 with radius 0.1, fills that strip exactly, so moving the disc or belly means
  // moving it too.
  orb(cr, 0, b.y * 0.62, b.y * 0.1, toxic);
  const Path disc = ellipse(cr, 0, b.y * 0.12, b.x, b.y * 0.4);
  glow(cr, disc, toxic, 10, 0.3);
  plate(cr, disc, steel, white, 0.8);
  const Path band = ellipse(cr, 0, b.y * 0.12, b.x * 0.78, b.y * 0.28);
  plate(cr, band, gunmetal, toxic);
  for (int i = 0; i < 10; ++i) {
    // Angles go from 9 to 171 degrees in steps of 18. The sine is positive throughout, so the
    // lamps follow only the near, lower edge of the disc, between the dark band and the rim.
    const double a = (i + 0.5) * M_PI / 10;
    orb(cr, -std::cos(a) * b.x * 0.9, b.y * 0.12 + std::sin(a) * b.y * 0.33, b.y * 0.035, toxic);
  }
  const Path dome = custom(cr, [&](cairo_t* c) {
    cairo_save(c);
    cairo_translate(c, 0, 0);
    cairo_scale(c, b.x * 0.45, b.y * 0.7);
    // A half circle of radius 1, stretched by the scale to 0.45 b.x either side and 0.7 b.y high.
    // Going from pi to 2 pi passes through negative y, which is the upper half.
    cairo_arc(c, 0, 0, 1, M_PI, 2 * M_PI);
    cairo_restore(c);
    // The current path is not part of the state that cairo_save() keeps, so the arc survives the
    // restore and can be closed here with a flat base.
    cairo_close_path(c);
  });
  glass(cr, dome, hex(0x5fe3a0));
  // Painted after the glass so that the eye is not covered by the dome.
  orb(cr, -b.x * 0.18, -b.y * 0.3, b.y * 0.08, eye);
  barrel(cr, -b.x * 0.7, b.y * 0.25, b.x * 0.28, b.y * 0.08, gunmetal, toxic);
}

// 115: armoured crab with two great claws forward.
void crab(cairo_t* cr, double w, double h) {
  const Box b(w, h);
  for (double s : {-1.0, 1.0}) {
    for (int i = 0; i < 3; ++i) {
      // Each pair of legs starts 0.2 b.x further back and reaches less far out: the tips are at
      // 0.8, 0.7 and 0.6 of b.y. The inner ends lie under the shell, which is painted after this
      // loop.
      const Path leg = poly(cr, transformed({{b.x * (0.1 + i * 0.2), -b.y * 0.3},
                                             {b.x * (0.3 + i * 0.25), -b.y * (0.8 - i * 0.1)},
                                             {b.x * (0.38 + i * 0.25), -b.y * (0.76 - i * 0.1)},
                                             {b.x * (0.22 + i * 0.2), -b.y * 0.25}},
                                            1, s));
      plate(cr, leg, gunmetal, steel);
    }
    const Path arm = poly(cr, transformed({{-b.x * 0.2, -b.y * 0.3},
                                           {-b.x * 0.55, -b.y * 0.72},
                                           {-b.x * 0.45, -b.y * 0.85},
                                           {-b.x * 0.05, -b.y * 0.45}},
                                          1, s));
    plate(cr, arm, violet, white, 0.5);
    // The claw follows the arm so that it covers the arm's outer end.
    const Path claw = smooth(cr,
                             transformed({{-b.x * 0.4, -b.y * 0.95},
                                          {-b.x * 0.95, -b.y * 0.85},
                                          {-b.x, -b.y * 0.45},
                                          {-b.x * 0.75, -b.y * 0.62},
                                          {-b.x * 0.5, -b.y * 0.55}},
                                         1, s),
                             0.7);
    glow(cr, claw, crimson, 8, 0.3);
    plate(cr, claw, crimson, hex(0xff9aa8));
  }
  const Path shell = smooth(cr,
                            mirrored({{-b.x * 0.45, 0},
                                      {-b.x * 0.3, -b.y * 0.4},
                                      {b.x * 0.3, -b.y * 0.5},
                                      {b.x * 0.85, -b.y * 0.25},
                                      {b.x * 0.9, 0}}),
                            0.8);
  glow(cr, shell, violet, 10, 0.3);
  plate(cr, shell, violet, hex(0xd0c0ff));
  seams(cr, shell,
        {{{0, -b.y}, {0, b.y}}, {{b.x * 0.4, -b.y}, {b.x * 0.4, b.y}}, {{-b.x, 0}, {b.x, 0}}},
        darken(violet, 0.6), 2, 0.5);
  // The eyes are a pair at equal distances from the centre line, so a change to one needs the same
  // change to the other.
  orb(cr, -b.x * 0.3, -b.y * 0.14, b.y * 0.07, eye);
  orb(cr, -b.x * 0.3, b.y * 0.14, b.y * 0.07, eye);
}

}  // namespace

// Read left to right and row by row, the entries follow the order 101 to 115 used above. The file
// names do not follow those numbers, for example enemy.png is the turret, so check the function
// beside a name before changing a picture.
std::vector<Drawer> enemyArt() {
  return {
      {"enemy1.png", crescent},       {"enemy1c.png", spikePod},
      {"enemy2a.png", manta},         {"enemy3.png", ringShip},
      {"enemy.png", turret},          {"Blackship (11).png", blackDart},
      {"enemy (2).png", gunship},     {"enemy (3).png", beetle},
      {"enemy1b.png", drone},         {"enemy (4).png", bladeArrow},
      {"enemy (5).png", laserGunner}, {"enemy22.png", flanker},
      {"enemy21.png", diver},         {"enemy11.png", saucer},
      {"enemy (7).png", crab},
  };
}

}  // namespace art
