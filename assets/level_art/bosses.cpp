// The fourteen bosses: big, armoured, many-eyed and bristling with guns. All face left.
#include <cmath>

#include "assets/level_art/level_art.h"

namespace art {
namespace {
using namespace pal;

// Paints each boss on the cairo context it is given, as a stack of art_kit shapes placed by
// fractions of a Box, which is the half-size of the image less a margin: 400 x 300 with margin 10
// gives 190 and 140. Coordinates assume (0, 0) at the image centre, with the nose towards negative
// x. Order is depth: wings, guns and spikes mostly go down first, hulls then cover their roots,
// and eyes and lights tend to follow. Small helpers build the recurring parts, and bossArt() pairs
// the routines with image names. Code that moves or rotates the context saves and restores it, so
// the next part starts from the centred frame.
struct Box {
  double x, y;
  Box(double w, double h, double margin = 10) : x(w / 2 - margin), y(h / 2 - margin) {}
};

// A big slit-pupil eye in a dark socket.
void bigEye(cairo_t* cr, double x, double y, double rx, double ry, Rgb c) {
  // Goes down before the socket, so the light shows only around it: its radius is 2.2 times the
  // longer half-axis, against 1.25 for the socket.
  halo(cr, x, y, std::max(rx, ry) * 2.2, c, 0.45);
  const Path socket = ellipse(cr, x, y, rx * 1.25, ry * 1.25);
  fill(cr, socket, hex(0x0a0610));
  const Path iris = ellipse(cr, x, y, rx, ry);
  // The gradient is round even when the eye is not, so a flat eye keeps its hot colours along the
  // short axis: with rx 20 and ry 10 the top edge sits at 0.5, just short of the plain colour at
  // 0.55.
  cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, std::max(rx, ry));
  const Rgb hot = lighten(c, 0.7), edge = darken(c, 0.4);
  cairo_pattern_add_color_stop_rgb(g, 0, hot.r, hot.g, hot.b);
  cairo_pattern_add_color_stop_rgb(g, 0.55, c.r, c.g, c.b);
  cairo_pattern_add_color_stop_rgb(g, 1, edge.r, edge.g, edge.b);
  iris.add(cr);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  fill(cr, ellipse(cr, x, y, rx * 0.18, ry * 0.8), hex(0x14020a));
  fill(cr, ellipse(cr, x - rx * 0.35, y - ry * 0.4, rx * 0.16, ry * 0.12), white, 0.8);
}

// Spikes standing out from an ellipse between two angles.
void spikes(cairo_t* cr, double cx, double cy, double rx, double ry, int n, double a0, double a1,
            double len, double width, Rgb base, Rgb glowColor) {
  for (int i = 0; i < n; ++i) {
    // Both end angles get a spike: 9 of them from -160 to 160 stand 40 degrees apart. A single one
    // goes to the middle angle, which also avoids dividing by zero.
    const double a = (a0 + (a1 - a0) * (n == 1 ? 0.5 : double(i) / (n - 1))) * M_PI / 180;
    const double ux = std::cos(a), uy = std::sin(a);
    // The base sits at 0.92 of the radius so that spikes root inside the ellipse and leave no gap
    // at its edge.
    const double bx = cx + ux * rx * 0.92, by = cy + uy * ry * 0.92;
    const Path s = poly(cr, {{bx - uy * width, by + ux * width},
                             {bx + ux * len, by + uy * len},
                             {bx + uy * width, by - ux * width}});
    glow(cr, s, glowColor, 5, 0.3);
    plate(cr, s, base, white, 0.6);
  }
}

// A row of glowing running lights.
void lights(cairo_t* cr, double x0, double y0, double x1, double y1, int n, double r, Rgb c) {
  for (int i = 0; i < n; ++i) {
    // Both ends get a light, and a lone light sits halfway, which keeps n - 1 from becoming a zero
    // divisor.
    const double t = n == 1 ? 0.5 : double(i) / (n - 1);
    orb(cr, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, r, c);
  }
}

// Glowing vent slots.
void vents(cairo_t* cr, double x, double y, double w, double h, int n, Rgb c) {
  for (int i = 0; i < n; ++i) {
    // Slots are h tall with 0.8 h between them, so four slots of height 6 take up 38.4. The same h
    // sets how far each slot's lower edge shifts left.
    const double yy = y + i * h * 1.8;
    const Path v = poly(cr, {{x, yy}, {x + w, yy}, {x + w - h, yy + h}, {x - h, yy + h}});
    fill(cr, v, c, 0.85);
    halo(cr, x + w / 2, yy + h / 2, w * 0.6, c, 0.25);
  }
}

// 211: crimson skull dreadnought.
void skullDreadnought(cairo_t* cr, double w, double h) {
  const Box b(w, h);
  // The wing is listed for the upper side, where y is negative: s = 1 keeps it and s = -1 flips it
  // down. Its seam ends carry the matching -b.y * s; with the other sign they would miss the wing
  // and be clipped away.
  for (double s : {-1.0, 1.0}) {
    const Path wing = poly(cr, transformed({{-b.x * 0.2, -b.y * 0.35},
                                            {b.x * 0.1, -b.y},
                                            {b.x * 0.55, -b.y * 0.92},
                                            {b.x, -b.y * 0.5},
                                            {b.x * 0.75, -b.y * 0.25}},
                                           1, s));
    glow(cr, wing, crimson, 14, 0.3);
    plate(cr, wing, darken(crimson, 0.15), hex(0xffa0a8));
    seams(cr, wing,
          {{{0, -b.y * 0.7 * s}, {b.x, -b.y * 0.7 * s}},
           {{b.x * 0.4, -b.y * s}, {b.x * 0.3, -b.y * 0.3 * s}}},
          darken(crimson, 0.6), 2.5, 0.7);
    spikes(cr, b.x * 0.35, -b.y * 0.62 * s, b.x * 0.4, b.y * 0.35, 4, s < 0 ? -150 : 150,
           s < 0 ? -60 : 60, b.y * 0.16, 7, steel, crimson);
    barrel(cr, -b.x * 0.25, s * b.y * 0.62, b.x * 0.55, b.y * 0.08, gunmetal, eye);
    halo(cr, b.x * 0.95, s * b.y * 0.45, b.y * 0.2, engine, 0.8);
  }
  // Both ends of the list lie on y = 0, so mirrored() does not repeat them and the six points
  // become ten. Painted after the wings, the hull hides their inner edges.
  const Path hull = smooth(cr,
                           mirrored({{-b.x * 0.95, 0},
                                     {-b.x * 0.8, -b.y * 0.35},
                                     {-b.x * 0.3, -b.y * 0.55},
                                     {b.x * 0.4, -b.y * 0.5},
                                     {b.x * 0.9, -b.y * 0.25},
                                     {b.x * 0.95, 0}}),
                           0.7);
  glow(cr, hull, crimson, 12, 0.3);
  plate(cr, hull, gunmetal, steel);
  seams(cr, hull,
        {{{-b.x * 0.2, -b.y}, {-b.x * 0.2, b.y}},
         {{b.x * 0.3, -b.y}, {b.x * 0.3, b.y}},
         {{-b.x, 0}, {b.x, 0}}},
        darken(gunmetal, 0.5), 2.5, 0.6);
  // Skull brow and jaw.
  const Path brow = smooth(cr,
                           {{-b.x * 0.9, -b.y * 0.05},
                            {-b.x * 0.75, -b.y * 0.4},
                            {-b.x * 0.2, -b.y * 0.45},
                            {-b.x * 0.05, -b.y * 0.1}},
                           0.7);
  plate(cr, brow, crimson, hex(0xffb0b8));
  const Path jaw = smooth(cr,
                          {{-b.x * 0.9, b.y * 0.08},
                           {-b.x * 0.05, b.y * 0.12},
                           {-b.x * 0.2, b.y * 0.42},
                           {-b.x * 0.75, b.y * 0.38}},
                          0.7);
  plate(cr, jaw, crimson, hex(0xffb0b8));
  for (int i = 0; i < 5; ++i) {
    // Tooth centres run from -0.78 to -0.26 of b.x in steps of 0.13. Teeth are 16 units wide at
    // any image size, and they come after the jaw, which would otherwise cover them.
    const double x = -b.x * (0.78 - i * 0.13);
    const Path tooth = poly(cr, {{x - 8, b.y * 0.1}, {x + 8, b.y * 0.1}, {x, b.y * 0.2}});
    fill(cr, tooth, hero, 0.9);
  }
  // Both eyes lie within the brow, so they have to follow it; painted earlier they would vanish
  // under the plate.
  bigEye(cr, -b.x * 0.6, -b.y * 0.2, b.x * 0.08, b.y * 0.07, eye);
  bigEye(cr, -b.x * 0.35, -b.y * 0.22, b.x * 0.07, b.y * 0.065, eye);
  vents(cr, b.x * 0.35, -b.y * 0.2, b.x * 0.25, 6, 4, engine);
  lights(cr, -b.x * 0.1, b.y * 0.3, b.x * 0.6, b.y * 0.3, 6, 3, eye);
}

// 212: tall spine tower stacked with gun pods.
void spineTower(cairo_t* cr, double w, double h) {
  const Box b(w, h);
  const Path column = poly(cr, {{0, -b.y},
                                {b.x * 0.35, -b.y * 0.75},
                                {b.x * 0.45, 0},
                                {b.x * 0.35, b.y * 0.75},
                                {0, b.y},
                                {-b.x * 0.3, b.y * 0.7},
                                {-b.x * 0.4, 0},
                                {-b.x * 0.3, -b.y * 0.7}});
  glow(cr, column, magenta, 14, 0.35);
  plate(cr, column, gunmetal, magenta);
  seams(cr, column, {{{0, -b.y}, {0, b.y}}}, darken(gunmetal, 0.5), 3, 0.6);
  for (int i = 0; i < 5; ++i) {
    // Pods sit at -0.7, -0.35, 0, 0.35 and 0.7 of b.y, so the third is level with the eye painted
    // at the end, and it alone takes the full magenta.
    const double y = -b.y * 0.7 + i * b.y * 0.35;
    // The gun goes first: its breech at -0.5 b.x falls inside the pod, which reaches to -0.6, so
    // the pod hides the joint.
    barrel(cr, -b.x * 0.5, y, b.x * 0.45, 10, steel, magenta);
    const Path pod = smooth(cr,
                            {{-b.x * 0.6, y - b.y * 0.07},
                             {b.x * 0.2, y - b.y * 0.1},
                             {b.x * 0.7, y},
                             {b.x * 0.2, y + b.y * 0.1},
                             {-b.x * 0.6, y + b.y * 0.07}},
                            0.6);
    plate(cr, pod, i == 2 ? magenta : darken(magenta, 0.3), hex(0xffc0ff));
    orb(cr, -b.x * 0.4, y, b.y * 0.025, eye);
  }
  for (double s : {-1.0, 1.0}) {
    // Here y is multiplied by s directly, so s = 1 is the lower fin, the opposite of the outlines
    // that are listed for the upper side and flipped.
    const Path fin =
        poly(cr, {{b.x * 0.3, s * b.y * 0.55}, {b.x, s * b.y * 0.9}, {b.x * 0.85, s * b.y * 0.3}});
    plate(cr, fin, steel, white, 0.6);
    halo(cr, b.x * 0.7, s * b.y * 0.18, b.x * 0.25, engine, 0.7);
  }
  bigEye(cr, -b.x * 0.05, 0, b.x * 0.18, b.y * 0.05, eye);
}

// 213: violet void-eye: an organic sphere with a huge eye and thrashing spines.
void voidEye(cairo_t* cr, double w, double h) {
  const Box b(w, h);
  // The factor 0.68 leaves room for the spikes: with the body shifted right by 0.15 R, the spike
  // at 0 degrees ends at 0.15 + 0.92 + 0.38 = 1.45 R, or 0.986 of the smaller half-size.
  const double R = std::min(b.x, b.y) * 0.68;
  // Spikes precede the body so that it covers their bases. The angles stop at 160 on either side,
  // which leaves the left, where the eye looks out, free.
  spikes(cr, R * 0.15, 0, R, R, 9, -160, 160, R * 0.38, 12, violet, magenta);
  Poly blob;
  // The fixed seed gives the same outline on every run; another seed, or an extra draw before the
  // loop, would reshape the body.
  Rng rng(213);
  for (int i = 0; i < 18; ++i) {
    // Eighteen points 20 degrees apart go once round, each pushed to between 0.92 and 1.05 of R,
    // and smooth() rounds the bumps.
    const double a = i * 20 * M_PI / 180, r = R * rng.range(0.92, 1.05);
    blob.push_back({R * 0.15 + std::cos(a) * r, std::sin(a) * r});
  }
  const Path body = smooth(cr, blob);
  glow(cr, body, violet, 16, 0.4);
  plate(cr, body, darken(violet, 0.2), hex(0xe0d0ff));
  for (int i = 0; i < 6; ++i) {
    // Veins start at 30 degrees and repeat every 60, each running from half of R out to 0.98 R;
    // the small angle offsets in the control points give them their bend.
    const double a = (i * 60 + 30) * M_PI / 180;
    stroke(cr,
           custom(cr,
                  [&](cairo_t* c) {
                    // custom() runs this at once on an empty path, so the captured angle is still
                    // valid, and the curve needs this start point first.
                    cairo_move_to(c, R * 0.15 + std::cos(a) * R * 0.5, std::sin(a) * R * 0.5);
                    cairo_curve_to(
                        c, R * 0.15 + std::cos(a + 0.4) * R * 0.7, std::sin(a + 0.4) * R * 0.7,
                        R * 0.15 + std::cos(a - 0.2) * R * 0.85, std::sin(a - 0.2) * R * 0.85,
                        R * 0.15 + std::cos(a) * R * 0.98, std::sin(a) * R * 0.98);
                  }),
           magenta, 3, 0.6);
  }
  const Path lid = ellipse(cr, -R * 0.05, 0, R * 0.62, R * 0.48);
  plate(cr, lid, gunmetal, magenta);
  bigEye(cr, -R * 0.08, 0, R * 0.42, R * 0.34, hex(0xff4a5a));
  lights(cr, R * 0.5, -R * 0.75, R * 0.5, R * 0.75, 5, 4, magenta);
}

// 214 (mission 4): a huge ring fortress with turrets and a central iris.
void ringFortress(cairo_t* cr, double w, double h) {
  const Box b(w, h, 12);
  const double R = std::min(b.x, b.y);
  halo(cr, 0, 0, R * 1.05, crimson, 0.2);
  const Path outer = circle(cr, 0, 0, R * 0.86);
  plate(cr, outer, gunmetal, steel);
  for (int i = 0; i < 12; ++i) {
    // Each of the twelve segments fills 24 of its 30 degrees, leaving 6 for the gap: 3 to 27, 33
    // to 57 and so on.
    const double a0 = i * 30 + 3, a1 = i * 30 + 27;
    // The inner arc runs back from a1 to a0 so that the joined points go once round the segment;
    // with both arcs in the same direction the edges would cross.
    const Path seg = poly(cr, join({arc(0, 0, R * 0.84, R * 0.84, a0, a1, 8),
                                    arc(0, 0, R * 0.62, R * 0.62, a1, a0, 8)}));
    plate(cr, seg, i % 3 == 0 ? crimson : darken(steel, 0.35), hex(0xffc0c0), 0.6);
  }
  for (int i = 0; i < 6; ++i) {
    const double a = (i * 60 + 30) * M_PI / 180;
    const double x = std::cos(a) * R * 0.9, y = std::sin(a) * R * 0.9;
    cairo_save(cr);
    // The turret is moved, not rotated, so its gun points left wherever it stands on the ring. The
    // dome comes after the gun and hides its breech, which is 0.03 R from the centre against a
    // dome radius of 0.085 R.
    cairo_translate(cr, x, y);
    barrel(cr, -R * 0.03, 0, R * 0.12, R * 0.045, steel, eye);
    const Path dome = circle(cr, 0, 0, R * 0.085);
    plate(cr, dome, gunmetal, amber);
    orb(cr, 0, 0, R * 0.03, amber);
    cairo_restore(cr);
  }
  const Path inner = circle(cr, 0, 0, R * 0.6);
  plate(cr, inner, darken(gunmetal, 0.3), crimson);
  for (int i = 0; i < 8; ++i) {
    cairo_save(cr);
    // One petal drawn to the right is turned by a further 45 degrees each time. The restore in
    // each round stops the angles from adding up, and the plate() shading turns with the petal.
    cairo_rotate(cr, i * M_PI / 4);
    const Path petal = poly(
        cr,
        {{R * 0.22, -R * 0.09}, {R * 0.56, -R * 0.14}, {R * 0.56, R * 0.14}, {R * 0.22, R * 0.09}});
    plate(cr, petal, steel, white, 0.5);
    cairo_restore(cr);
  }
  bigEye(cr, 0, 0, R * 0.2, R * 0.2, eye);
  lights(cr, -R * 0.72, 0, -R * 0.72, 0, 1, 6, amber);
  // Beads every 15 degrees sit on the rim of the inner plate, at 0.6 R, so they must follow it.
  for (int i = 0; i < 24; ++i) {
    const double a = i * 15 * M_PI / 180;
    orb(cr, std::cos(a) * R * 0.6, std::sin(a) * R * 0.6, 2.5, crimson);
  }
}

// 215/224: magenta demon with great bat wings.
void demonWing(cairo_t* cr, double w, double h) {
  const Box b(w, h);
  for (double s : {-1.0, 1.0}) {
    const Path wing = smooth(cr,
                             transformed({{-b.x * 0.1, -b.y * 0.1},
                                          {-b.x * 0.4, -b.y * 0.75},
                                          {-b.x * 0.1, -b.y},
                                          {b.x * 0.45, -b.y * 0.85},
                                          {b.x * 0.95, -b.y * 0.6},
                                          {b.x * 0.6, -b.y * 0.45},
                                          {b.x * 0.8, -b.y * 0.25},
                                          {b.x * 0.4, -b.y * 0.15}},
                                         1, s),
                             0.5);
    glow(cr, wing, magenta, 14, 0.35);
    plate(cr, wing, darken(magenta, 0.2), hex(0xffc0ff));
    // Ribs fan out from one root to x of -0.2, 0.25 and 0.7 b.x at heights of 0.9, 0.78 and 0.66
    // b.y. Unlike seams(), a stroke is not clipped, so an end moved off the wing would show.
    for (int i = 0; i < 3; ++i) {
      stroke(cr,
             custom(cr,
                    [&](cairo_t* c) {
                      cairo_move_to(c, 0, -b.y * 0.15 * s);
                      cairo_line_to(c, b.x * (-0.2 + i * 0.45), -b.y * (0.9 - i * 0.12) * s);
                    }),
             darken(magenta, 0.6), 4, 0.8);
    }
    spikes(cr, -b.x * 0.25, -b.y * 0.78 * s, b.x * 0.12, b.y * 0.12, 1, s < 0 ? -150 : 150,
           s < 0 ? -150 : 150, b.x * 0.25, 7, steel, magenta);
  }
  // The body comes after both wings and covers the root of the ribs: at x = 0 it reaches 0.22 b.y
  // on each side, and they start at 0.15.
  const Path body = smooth(cr,
                           mirrored({{-b.x * 0.75, 0},
                                     {-b.x * 0.55, -b.y * 0.16},
                                     {0, -b.y * 0.22},
                                     {b.x * 0.55, -b.y * 0.12},
                                     {b.x * 0.7, 0}}),
                           0.7);
  plate(cr, body, gunmetal, magenta);
  for (double s : {-1.0, 1.0}) {
    const Path horn = poly(cr, {{-b.x * 0.45, s * b.y * 0.1},
                                {-b.x * 0.95, s * b.y * 0.28},
                                {-b.x * 0.55, s * b.y * 0.18}});
    plate(cr, horn, hero, white, 0.5);
  }
  bigEye(cr, -b.x * 0.45, -b.y * 0.05, b.x * 0.07, b.y * 0.035, eye);
  bigEye(cr, -b.x * 0.45, b.y * 0.05, b.x * 0.07, b.y * 0.035, eye);
  orb(cr, b.x * 0.1, 0, b.y * 0.07, magenta);
  vents(cr, b.x * 0.25, -b.y * 0.08, b.x * 0.3, 4, 4, engine);
}

// 216: long lancer warship with a ram prow and turret decks.
void lancer(cairo_t* cr, double w, double h) {
  const Box b(w, h, 8);
  for (double s : {-1.0, 1.0}) {
    // The inner edge, 0.3 to 0.35 b.y from the axis, ends up under the hull painted afterwards;
    // the two need this overlap or a gap would open between them.
    const Path deck = poly(cr, transformed({{-b.x * 0.5, -b.y * 0.35},
                                            {-b.x * 0.3, -b.y * 0.85},
                                            {b.x * 0.6, -b.y},
                                            {b.x * 0.95, -b.y * 0.6},
                                            {b.x * 0.8, -b.y * 0.3}},
                                           1, s));
    glow(cr, deck, amber, 10, 0.3);
    plate(cr, deck, darken(amber, 0.2), white, 0.8);
    seams(cr, deck,
          {{{-b.x * 0.1, -b.y * s}, {-b.x * 0.05, 0}}, {{b.x * 0.3, -b.y * s}, {b.x * 0.35, 0}}},
          darken(amber, 0.6), 2, 0.7);
    for (int i = 0; i < 3; ++i) {
      cairo_save(cr);
      cairo_translate(cr, -b.x * 0.1 + i * b.x * 0.32, s * b.y * 0.7);
      barrel(cr, -b.y * 0.05, 0, b.y * 0.3, b.y * 0.08, steel, eye);
      plate(cr, circle(cr, 0, 0, b.y * 0.11), gunmetal, amber);
      cairo_restore(cr);
    }
  }
  const Path hull = poly(cr, mirrored({{-b.x, 0},
                                       {-b.x * 0.65, -b.y * 0.18},
                                       {-b.x * 0.45, -b.y * 0.42},
                                       {b.x * 0.7, -b.y * 0.45},
                                       {b.x, -b.y * 0.32},
                                       {b.x, 0}}));
  plate(cr, hull, gunmetal, steel);
  seams(cr, hull,
        {{{-b.x * 0.45, -b.y}, {-b.x * 0.45, b.y}},
         {{b.x * 0.1, -b.y}, {b.x * 0.1, b.y}},
         {{b.x * 0.55, -b.y}, {b.x * 0.55, b.y}}},
        darken(gunmetal, 0.5), 2.5, 0.6);
  // Shares the hull's tip at -b.x and is painted over it, so a change to the hull's nose has to be
  // made here as well.
  const Path ram = poly(
      cr,
      mirrored(
          {{-b.x, 0}, {-b.x * 0.6, -b.y * 0.12}, {-b.x * 0.45, -b.y * 0.12}, {-b.x * 0.45, 0}}));
  plate(cr, ram, steel, white, 0.9);
  const Path bridge = smooth(cr, mirrored({{-b.x * 0.35, 0},
                                           {-b.x * 0.2, -b.y * 0.16},
                                           {b.x * 0.05, -b.y * 0.14},
                                           {b.x * 0.1, 0}}));
  glass(cr, bridge, eye);
  lights(cr, b.x * 0.2, 0, b.x * 0.5, 0, 4, 4, amber);
  for (int i = -1; i <= 1; ++i) halo(cr, b.x * 0.98, i * b.y * 0.18, b.y * 0.16, engine, 0.85);
}

// 217: green mantis with scythe arms.
void mantis(cairo_t* cr, double w, double h) {
  const Box b(w, h);
  for (double s : {-1.0, 1.0}) {
    const Path wing = smooth(cr,
                             transformed({{b.x * 0.1, -b.y * 0.15},
                                          {b.x * 0.5, -b.y * 0.95},
                                          {b.x * 0.95, -b.y * 0.85},
                                          {b.x * 0.7, -b.y * 0.2}},
                                         1, s),
                             0.6);
    // A flat fill at 0.55 alpha instead of a plate keeps the wing see-through, so whatever was
    // painted before it shows faintly.
    fill(cr, wing, hex(0x2fa048), 0.55);
    stroke(cr, wing, toxic, 2, 0.8);
    seams(cr, wing,
          {{{b.x * 0.2, -b.y * 0.2 * s}, {b.x * 0.8, -b.y * 0.8 * s}},
           {{b.x * 0.3, -b.y * 0.4 * s}, {b.x * 0.85, -b.y * 0.45 * s}}},
          lighten(toxic, 0.4), 1.5, 0.6);
    const Path upper = poly(cr, transformed({{-b.x * 0.1, -b.y * 0.2},
                                             {-b.x * 0.35, -b.y * 0.75},
                                             {-b.x * 0.2, -b.y * 0.8},
                                             {b.x * 0.05, -b.y * 0.25}},
                                            1, s));
    plate(cr, upper, darken(toxic, 0.3), white, 0.6);
    // The blade starts at -0.3 b.x and -0.8 b.y, on the end of the upper arm, and covers that
    // joint because it comes later.
    const Path scythe = smooth(cr,
                               transformed({{-b.x * 0.3, -b.y * 0.8},
                                            {-b.x * 0.7, -b.y},
                                            {-b.x, -b.y * 0.7},
                                            {-b.x * 0.9, -b.y * 0.35},
                                            {-b.x * 0.8, -b.y * 0.65},
                                            {-b.x * 0.55, -b.y * 0.75}},
                                           1, s),
                               0.6);
    glow(cr, scythe, toxic, 10, 0.35);
    plate(cr, scythe, steel, white, 0.9);
  }
  const Path thorax = smooth(cr,
                             mirrored({{-b.x * 0.4, 0},
                                       {-b.x * 0.2, -b.y * 0.22},
                                       {b.x * 0.4, -b.y * 0.15},
                                       {b.x * 0.95, -b.y * 0.06},
                                       {b.x, 0}}),
                             0.7);
  glow(cr, thorax, toxic, 12, 0.3);
  plate(cr, thorax, darken(toxic, 0.35), hex(0xc8ffc8));
  for (int i = 0; i < 4; ++i) {
    seams(cr, thorax, {{{b.x * (0.1 + i * 0.2), -b.y}, {b.x * (0.1 + i * 0.2), b.y}}},
          darken(toxic, 0.7), 2.5, 0.7);
  }
  // Listed all the way round instead of mirrored, so the points above and below the axis have to
  // be edited in pairs to keep the head symmetric.
  const Path head = smooth(
      cr, {{-b.x * 0.85, 0}, {-b.x * 0.5, -b.y * 0.12}, {-b.x * 0.3, 0}, {-b.x * 0.5, b.y * 0.12}},
      0.8);
  plate(cr, head, gunmetal, toxic);
  bigEye(cr, -b.x * 0.55, -b.y * 0.05, b.x * 0.08, b.y * 0.035, eye);
  bigEye(cr, -b.x * 0.55, b.y * 0.05, b.x * 0.08, b.y * 0.035, eye);
  lights(cr, -b.x * 0.1, 0, b.x * 0.8, 0, 6, 3.5, toxic);
}

// 218: the carrier: a massive hull with glowing hangar bays and a bridge tower.
void carrier(cairo_t* cr, double w, double h) {
  const Box b(w, h, 12);
  // Tower and keel come first and reach into the hull's area, the tower down to -0.5 b.y where the
  // hull's top edge is near -0.6, so their cut edges are hidden.
  const Path tower = poly(
      cr,
      {{b.x * 0.1, -b.y * 0.5}, {b.x * 0.2, -b.y}, {b.x * 0.5, -b.y}, {b.x * 0.65, -b.y * 0.5}});
  plate(cr, tower, gunmetal, crimson);
  lights(cr, b.x * 0.25, -b.y * 0.85, b.x * 0.45, -b.y * 0.85, 4, 4, eye);
  const Path keel = poly(
      cr, {{-b.x * 0.6, b.y * 0.5}, {b.x * 0.8, b.y * 0.5}, {b.x * 0.7, b.y}, {-b.x * 0.3, b.y}});
  plate(cr, keel, darken(crimson, 0.3), hex(0xffa0a8));
  const Path hull = poly(cr, {{-b.x, -b.y * 0.05},
                              {-b.x * 0.75, -b.y * 0.55},
                              {b.x * 0.85, -b.y * 0.6},
                              {b.x, -b.y * 0.3},
                              {b.x, b.y * 0.4},
                              {b.x * 0.85, b.y * 0.6},
                              {-b.x * 0.75, b.y * 0.55}});
  glow(cr, hull, crimson, 14, 0.3);
  plate(cr, hull, gunmetal, steel);
  for (int i = 0; i < 6; ++i) {
    seams(cr, hull, {{{-b.x * 0.6 + i * b.x * 0.28, -b.y}, {-b.x * 0.6 + i * b.x * 0.28, b.y}}},
          darken(gunmetal, 0.5), 2.5, 0.6);
  }
  const Path armour = poly(cr, {{-b.x * 0.95, -b.y * 0.08},
                                {-b.x * 0.72, -b.y * 0.5},
                                {b.x * 0.2, -b.y * 0.5},
                                {b.x * 0.05, -b.y * 0.2},
                                {-b.x * 0.55, -b.y * 0.15}});
  plate(cr, armour, crimson, hex(0xffb0b8));
  // Hangar bays.
  for (int i = 0; i < 3; ++i) {
    // Bays are 0.3 b.x wide on a step of 0.42, which leaves 0.12 between them: they start at -0.5,
    // -0.08 and 0.34.
    const double x = -b.x * 0.5 + i * b.x * 0.42;
    const Path bay = poly(cr, {{x, b.y * 0.05},
                               {x + b.x * 0.3, b.y * 0.05},
                               {x + b.x * 0.27, b.y * 0.35},
                               {x + b.x * 0.03, b.y * 0.35}});
    // The gradient spans just the height of the bay, dark at the top edge and orange at the floor,
    // so its two y values must follow the bay's.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, b.y * 0.05, 0, b.y * 0.35);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.1, 0.02, 0.04);
    cairo_pattern_add_color_stop_rgb(g, 1, 1.0, 0.45, 0.2);
    bay.add(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    stroke(cr, bay, steel, 2, 0.8);
    halo(cr, x + b.x * 0.15, b.y * 0.3, b.x * 0.18, engine, 0.35);
  }
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    // Each turret is drawn around its own origin along the upper edge of the hull, at -0.55,
    // -0.15, 0.25 and 0.65 b.x. The disc follows the gun to cover the breech.
    cairo_translate(cr, -b.x * 0.55 + i * b.x * 0.4, -b.y * 0.55);
    barrel(cr, -b.y * 0.04, 0, b.y * 0.25, b.y * 0.06, steel, eye);
    plate(cr, circle(cr, 0, 0, b.y * 0.08), gunmetal, crimson);
    cairo_restore(cr);
  }
  barrel(cr, -b.x * 0.7, -b.y * 0.05, b.x * 0.28, b.y * 0.1, steel, eye);
  bigEye(cr, -b.x * 0.7, -b.y * 0.3, b.x * 0.04, b.y * 0.05, eye);
  for (int i = 0; i < 4; ++i)
    halo(cr, b.x * 0.98, -b.y * 0.2 + i * b.y * 0.17, b.y * 0.12, engine, 0.85);
}

// 219 (mission 9): amber urchin: a core sphere bristling with spikes.
void urchin(cairo_t* cr, double w, double h) {
  const Box b(w, h);
  // At 0.62 the long spikes, ending at 0.92 + 0.55 = 1.47 R, reach 0.91 of the smaller half-size
  // and stay inside the image.
  const double R = std::min(b.x, b.y) * 0.62;
  // The end angle of 337.5 is one step of 22.5 short of a full turn; going to 360 would put the
  // last spike on the first.
  spikes(cr, 0, 0, R, R, 16, 0, 337.5, R * 0.55, 10, steel, amber);
  // The shorter ring starts at 11 degrees, about half a step on, so its spikes fall between the
  // long ones.
  spikes(cr, 0, 0, R * 0.95, R * 0.95, 16, 11, 348.75, R * 0.35, 8, amber, amber);
  // The core hides the bases of both rings, at 0.92 and 0.874 R, only because it is painted after
  // them.
  const Path core = circle(cr, 0, 0, R);
  glow(cr, core, amber, 16, 0.4);
  plate(cr, core, darken(amber, 0.3), white, 0.8);
  for (int i = 0; i < 6; ++i) {
    const double a = i * 60 * M_PI / 180;
    const Path plateI = circle(cr, std::cos(a) * R * 0.62, std::sin(a) * R * 0.62, R * 0.22);
    plate(cr, plateI, gunmetal, amber);
    orb(cr, std::cos(a) * R * 0.62, std::sin(a) * R * 0.62, R * 0.06, eye);
  }
  plate(cr, circle(cr, 0, 0, R * 0.42), gunmetal, steel);
  bigEye(cr, -R * 0.05, 0, R * 0.3, R * 0.3, eye);
}

// 214 (mission 10): violet twin-hull battlecruiser with a spinal cannon.
void twinHull(cairo_t* cr, double w, double h) {
  const Box b(w, h, 10);
  const Path bridge = poly(cr, {{-b.x * 0.3, -b.y * 0.5},
                                {b.x * 0.6, -b.y * 0.5},
                                {b.x * 0.6, b.y * 0.5},
                                {-b.x * 0.3, b.y * 0.5}});
  plate(cr, bridge, gunmetal, violet);
  vents(cr, b.x * 0.05, -b.y * 0.35, b.x * 0.35, 5, 4, violet);
  vents(cr, b.x * 0.05, b.y * 0.1, b.x * 0.35, 5, 4, violet);
  for (double s : {-1.0, 1.0}) {
    const Path hull = smooth(cr,
                             transformed({{-b.x, -b.y * 0.62},
                                          {-b.x * 0.6, -b.y * 0.95},
                                          {b.x * 0.7, -b.y},
                                          {b.x, -b.y * 0.8},
                                          {b.x * 0.9, -b.y * 0.45},
                                          {-b.x * 0.5, -b.y * 0.35}},
                                         1, s),
                             0.4);
    glow(cr, hull, violet, 12, 0.35);
    plate(cr, hull, violet, hex(0xd0c0ff));
    // Seam ends use -b.y * s, the same side as the flipped hull; the long line at 0.65 b.y runs
    // the full length and is trimmed to the outline.
    seams(cr, hull,
          {{{-b.x * 0.3, -b.y * s}, {-b.x * 0.3, -b.y * 0.3 * s}},
           {{b.x * 0.2, -b.y * s}, {b.x * 0.2, -b.y * 0.3 * s}},
           {{-b.x, -b.y * 0.65 * s}, {b.x, -b.y * 0.65 * s}}},
          darken(violet, 0.6), 2.5, 0.7);
    lights(cr, -b.x * 0.5, s * b.y * 0.78, b.x * 0.6, s * b.y * 0.78, 7, 3.5, magenta);
    halo(cr, b.x * 0.95, s * b.y * 0.62, b.y * 0.2, engine, 0.85);
    bigEye(cr, -b.x * 0.75, s * b.y * 0.62, b.x * 0.04, b.y * 0.06, eye);
  }
  // Added after the hulls, so the gun and the rings round it lie over whatever is between them. It
  // runs from -0.25 to -0.95 b.x, plus the muzzle block.
  barrel(cr, -b.x * 0.25, 0, b.x * 0.7, b.y * 0.2, steel, magenta);
  // Rings at -0.45, -0.6 and -0.75 b.x reach 0.13 b.y from the axis against the barrel's 0.1, so
  // they stick out above and below it.
  for (int i = 0; i < 3; ++i)
    plate(cr, ellipse(cr, -b.x * (0.45 + i * 0.15), 0, b.x * 0.02, b.y * 0.13), violet, magenta);
  orb(cr, -b.x * 0.2, 0, b.y * 0.14, magenta);
}

// 221: teal cathedral tower with spires and glowing rose windows.
void cathedral(cairo_t* cr, double w, double h) {
  const Box b(w, h, 10);
  for (double s : {-1.0, 1.0}) {
    for (int i = 0; i < 3; ++i) {
      // Spires stand at -0.5, -0.05 and 0.4 b.x with heights of 1.0, 0.9 and 0.8 b.y, so the
      // tallest is nearest the nose.
      const double x = -b.x * 0.5 + i * b.x * 0.45;
      const Path spire = poly(cr, {{x - b.x * 0.14, -b.y * 0.4 * s},
                                   {x, -b.y * (1.0 - i * 0.1) * s},
                                   {x + b.x * 0.14, -b.y * 0.4 * s}});
      glow(cr, spire, teal, 10, 0.4);
      plate(cr, spire, darken(hex(0x1f8fa0), 0.1), hex(0xb0f0ff));
      // Uses the same -b.y * s and the same 0.1 step as the spire, which keeps the orb 0.08 b.y
      // short of each tip.
      orb(cr, x, -b.y * (0.92 - i * 0.1) * s, 3.5, magenta);
    }
  }
  const Path nave = smooth(cr,
                           {{-b.x, 0},
                            {-b.x * 0.7, -b.y * 0.45},
                            {b.x * 0.2, -b.y * 0.5},
                            {b.x, -b.y * 0.3},
                            {b.x, b.y * 0.3},
                            {b.x * 0.2, b.y * 0.5},
                            {-b.x * 0.7, b.y * 0.45}},
                           0.5);
  glow(cr, nave, hex(0x3fd8c0), 14, 0.3);
  plate(cr, nave, hex(0x1f6a78), hex(0xb0f0ff));
  for (int i = 0; i < 5; ++i) {
    seams(cr, nave, {{{-b.x * 0.6 + i * b.x * 0.35, -b.y}, {-b.x * 0.6 + i * b.x * 0.35, b.y}}},
          darken(teal, 0.5), 3, 0.7);
  }
  // Rose windows.
  for (auto [x, y, r] : {std::tuple{-b.x * 0.1, 0.0, b.x * 0.2},
                         {b.x * 0.5, -b.y * 0.22, b.x * 0.09},
                         {b.x * 0.5, b.y * 0.22, b.x * 0.09}}) {
    plate(cr, circle(cr, x, y, r), gunmetal, magenta);
    for (int k = 0; k < 8; ++k) {
      cairo_save(cr);
      cairo_translate(cr, x, y);
      // Translate comes before rotate so that the petals turn about the window's centre, not the
      // image's. Each reaches from 0.2 r to 0.8 r, and the orb of radius 0.3 r covers the inner
      // ends.
      cairo_rotate(cr, k * M_PI / 4);
      fill(cr, ellipse(cr, r * 0.5, 0, r * 0.3, r * 0.12), magenta, 0.85);
      cairo_restore(cr);
    }
    orb(cr, x, y, r * 0.3, eye);
  }
  for (double s : {-1.0, 1.0}) {
    for (int i = 0; i < 3; ++i)
      barrel(cr, -b.x * 0.6, s * b.y * (0.12 + i * 0.1), b.x * 0.35, b.y * 0.035, steel, magenta);
  }
  lights(cr, -b.x * 0.75, -b.y * 0.35, -b.x * 0.75, b.y * 0.35, 7, 3.5, hex(0x5ff0e0));
}

// 222: scorpion: pincers forward and a tail arching over with its stinger aimed ahead.
void scorpion(cairo_t* cr, double w, double h) {
  const Box b(w, h);
  // Tail segments arching over the top, joined by a sinew.
  const double tcx = b.x * 0.2, tcy = -b.y * 0.05, trx = b.x * 0.62, try_ = b.y * 0.78;
  stroke(cr,
         custom(cr,
                [&](cairo_t* c) {
                  // Sinew and segments share the same centre and radii, so they follow one curve.
                  // Going from 10 to -180 degrees passes through -90, the top, because y points
                  // down; the first line_to on an empty path sets the start.
                  for (const Pt& p : arc(tcx, tcy, trx, try_, 10, -180, 30))
                    cairo_line_to(c, p.x, p.y);
                }),
         darken(crimson, 0.5), b.y * 0.14, 1.0);
  for (int i = 0; i < 8; ++i) {
    // Eight segments, 27 degrees apart, go from 10 over the top to -179, next to the end of the
    // sinew, and shrink from 0.17 to 0.10 b.y.
    const double a = (10 - i * 27) * M_PI / 180;
    const double x = tcx + std::cos(a) * trx, y = tcy + std::sin(a) * try_;
    const double r = b.y * (0.17 - i * 0.01);
    plate(cr, ellipse(cr, x, y, r * 1.05, r), i % 2 ? crimson : darken(crimson, 0.2),
          hex(0xffb0b8));
    orb(cr, x, y, 2.5, amber);
  }
  const Path stinger =
      poly(cr, {{-b.x * 0.4, -b.y * 0.45}, {-b.x * 0.95, -b.y * 0.2}, {-b.x * 0.45, -b.y * 0.15}});
  glow(cr, stinger, amber, 8, 0.4);
  plate(cr, stinger, amber, white, 0.9);
  // One great open pincer below the stinger.
  const Path claw = smooth(cr,
                           {{-b.x * 0.2, -b.y * 0.1},
                            {-b.x * 0.8, -b.y * 0.25},
                            {-b.x, 0},
                            {-b.x * 0.7, -b.y * 0.05},
                            {-b.x * 0.6, b.y * 0.15},
                            {-b.x, b.y * 0.3},
                            {-b.x * 0.7, b.y * 0.45},
                            {-b.x * 0.2, b.y * 0.25}},
                           0.6);
  glow(cr, claw, crimson, 10, 0.3);
  plate(cr, claw, crimson, hex(0xffb0b8));
  for (int i = 0; i < 4; ++i) {
    // Hips are 0.22 b.x apart and feet 0.25, so the legs splay backwards. They start at 0.3 b.y,
    // inside the body painted next, which hides the hips.
    const Path leg = poly(cr, {{b.x * (-0.05 + i * 0.22), b.y * 0.3},
                               {b.x * (0.05 + i * 0.25), b.y},
                               {b.x * (0.13 + i * 0.25), b.y * 0.98},
                               {b.x * (0.07 + i * 0.22), b.y * 0.3}});
    plate(cr, leg, gunmetal, steel);
  }
  const Path body = smooth(cr,
                           {{-b.x * 0.4, b.y * 0.12},
                            {-b.x * 0.2, -b.y * 0.2},
                            {b.x * 0.5, -b.y * 0.2},
                            {b.x, b.y * 0.1},
                            {b.x * 0.6, b.y * 0.45},
                            {-b.x * 0.2, b.y * 0.45}},
                           0.7);
  glow(cr, body, amber, 12, 0.3);
  plate(cr, body, gunmetal, amber);
  for (int i = 0; i < 4; ++i)
    seams(cr, body, {{{b.x * (0.0 + i * 0.22), -b.y}, {b.x * (0.0 + i * 0.22), b.y}}}, amber, 2,
          0.6);
  bigEye(cr, -b.x * 0.22, b.y * 0.05, b.x * 0.06, b.y * 0.06, eye);
  bigEye(cr, -b.x * 0.08, 0, b.x * 0.05, b.y * 0.05, eye);
}

// 224 (mission 13): three-headed hydra.
void hydra(cairo_t* cr, double w, double h) {
  const Box b(w, h);
  const Path body = smooth(cr,
                           {{-b.x * 0.1, 0},
                            {b.x * 0.3, -b.y * 0.4},
                            {b.x, -b.y * 0.3},
                            {b.x * 0.9, 0},
                            {b.x, b.y * 0.3},
                            {b.x * 0.3, b.y * 0.4}},
                           0.7);
  glow(cr, body, violet, 14, 0.35);
  plate(cr, body, darken(violet, 0.2), hex(0xd0c0ff));
  for (int i = 0; i < 5; ++i)
    seams(cr, body, {{{b.x * (0.25 + i * 0.15), -b.y}, {b.x * (0.25 + i * 0.15), b.y}}},
          darken(violet, 0.6), 3, 0.6);
  for (int k = -1; k <= 1; ++k) {
    // The middle head is set further forward. The head outline extends another 0.38 b.x from hx,
    // which puts its nose at -1.0 b.x and the outer two at -0.86.
    const double hy = k * b.y * 0.68, hx = -b.x * (k == 0 ? 0.62 : 0.48);
    stroke(cr,
           custom(cr,
                  [&](cairo_t* c) {
                    // This curve and the one in the next stroke must stay identical: the first is
                    // a dark neck 0.1 b.y wide, the second a pale streak of 0.03 along its middle.
                    cairo_move_to(c, b.x * 0.35, k * b.y * 0.2);
                    cairo_curve_to(c, b.x * 0.05, k * b.y * 0.2 + b.y * 0.15, hx + b.x * 0.4,
                                   hy - b.y * 0.12, hx + b.x * 0.2, hy);
                  }),
           darken(toxic, 0.4), b.y * 0.1, 1.0);
    stroke(cr,
           custom(cr,
                  [&](cairo_t* c) {
                    cairo_move_to(c, b.x * 0.35, k * b.y * 0.2);
                    cairo_curve_to(c, b.x * 0.05, k * b.y * 0.2 + b.y * 0.15, hx + b.x * 0.4,
                                   hy - b.y * 0.12, hx + b.x * 0.2, hy);
                  }),
           lighten(toxic, 0.3), b.y * 0.03, 0.5);
    // The neck ends at hx + 0.2 b.x and the head reaches hx + 0.25, so painting the head
    // afterwards covers the joint.
    const Path head = smooth(cr,
                             {{hx - b.x * 0.38, hy},
                              {hx - b.x * 0.1, hy - b.y * 0.1},
                              {hx + b.x * 0.25, hy - b.y * 0.08},
                              {hx + b.x * 0.25, hy + b.y * 0.08},
                              {hx - b.x * 0.1, hy + b.y * 0.09}},
                             0.7);
    glow(cr, head, toxic, 10, 0.35);
    plate(cr, head, darken(toxic, 0.3), white, 0.7);
    const Path crest = poly(cr, {{hx - b.x * 0.05, hy - b.y * 0.08},
                                 {hx + b.x * 0.35, hy - b.y * 0.2},
                                 {hx + b.x * 0.18, hy - b.y * 0.04}});
    plate(cr, crest, violet, white, 0.6);
    bigEye(cr, hx - b.x * 0.1, hy - b.y * 0.03, b.x * 0.05, b.y * 0.025, eye);
    const Path fangs = poly(cr, {{hx - b.x * 0.36, hy + b.y * 0.01},
                                 {hx - b.x * 0.22, hy + b.y * 0.02},
                                 {hx - b.x * 0.3, hy + b.y * 0.06}});
    fill(cr, fangs, hero, 0.9);
  }
  orb(cr, b.x * 0.6, 0, b.y * 0.09, magenta);
  lights(cr, b.x * 0.35, -b.y * 0.25, b.x * 0.85, -b.y * 0.18, 4, 3.5, toxic);
  lights(cr, b.x * 0.35, b.y * 0.25, b.x * 0.85, b.y * 0.18, 4, 3.5, toxic);
}

// 225: the final obelisk: a tall crystal blade around a giant eye, crackling with energy.
void obelisk(cairo_t* cr, double w, double h) {
  const Box b(w, h, 8);
  halo(cr, 0, 0, b.x * 1.1, magenta, 0.35);
  const Path blade = poly(cr, {{b.x * 0.1, -b.y},
                               {b.x * 0.7, -b.y * 0.55},
                               {b.x * 0.9, 0},
                               {b.x * 0.7, b.y * 0.55},
                               {b.x * 0.1, b.y},
                               {-b.x * 0.55, b.y * 0.45},
                               {-b.x * 0.75, 0},
                               {-b.x * 0.55, -b.y * 0.45}});
  glow(cr, blade, magenta, 14, 0.45);
  plate(cr, blade, hex(0x3a1448), magenta);
  // Crystal facets.
  seams(cr, blade,
        {{{b.x * 0.1, -b.y}, {b.x * 0.1, b.y}},
         {{-b.x * 0.55, -b.y * 0.45}, {b.x * 0.7, b.y * 0.55}},
         {{-b.x * 0.55, b.y * 0.45}, {b.x * 0.7, -b.y * 0.55}}},
        lighten(magenta, 0.4), 1.5, 0.5);
  for (double s : {-1.0, 1.0}) {
    const Path facet = poly(cr, {{b.x * 0.1, -b.y * 0.95 * s},
                                 {b.x * 0.55, -b.y * 0.55 * s},
                                 {b.x * 0.1, -b.y * 0.2 * s},
                                 {-b.x * 0.4, -b.y * 0.45 * s}});
    plate(cr, facet, hex(0x7a2a8a), hex(0xffc0ff), 0.8);
    for (int i = 0; i < 3; ++i) {
      const double y = s * b.y * (0.3 + i * 0.18);
      barrel(cr, -b.x * 0.3, y, b.x * 0.65, b.y * 0.025, steel, eye);
      plate(cr, circle(cr, -b.x * 0.25, y, b.x * 0.09), gunmetal, magenta);
    }
    orb(cr, b.x * 0.1, s * b.y * 0.9, b.x * 0.08, magenta);
  }
  // Rings grow by 0.12 b.x and 0.05 b.y while their alpha falls from 0.5 to 0.38 and 0.26. The
  // eye's socket, 0.5 by 0.1125, fits within the innermost ring of 0.55 by 0.14 and touches it at
  // the left.
  for (int i = 0; i < 3; ++i)
    stroke(cr, ellipse(cr, 0, 0, b.x * (0.55 + i * 0.12), b.y * (0.14 + i * 0.05)), magenta, 2,
           0.5 - i * 0.12);
  bigEye(cr, -b.x * 0.05, 0, b.x * 0.4, b.y * 0.09, hex(0xff3a5a));
}

}  // namespace

// The routines have internal linkage, so this table is what makes them reachable from other files.
// A new boss needs a function with the same three parameters, context, width and height, and an
// entry here with its image name.
std::vector<Drawer> bossArt() {
  return {
      {"boss11.png", skullDreadnought},
      {"boss03.png", spineTower},
      {"boss18.png", voidEye},
      {"boss25.png", ringFortress},
      {"boss23.png", demonWing},
      {"boss19.png", lancer},
      {"boss22.png", mantis},
      {"boss20.png", carrier},
      {"boss15.png", urchin},
      {"boss14.png", twinHull},
      {"boss21.png", cathedral},
      {"boss17.png", scorpion},
      {"boss24.png", hydra},
      {"boss13.png", obelisk},
  };
}

}  // namespace art
