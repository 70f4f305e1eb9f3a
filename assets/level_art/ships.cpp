// The player's ship: a white and steel-blue arrowhead fighter with cyan accents, nose to the right.
// Drawn in the 243 x 128 frame of "ship_new.png" so it fits that record's outline.
#include "assets/level_art/level_art.h"

namespace art {
namespace {

void heroShip(cairo_t* cr) {
  using namespace pal;
  const Rgb hull = hero, steel = steelBlue, dark = hex(0x26344e);

  // Cyan under-glow so the hero stands out from every background.
  glow(cr, poly(cr, mirrored({{-110, -6}, {-4, -52}, {56, -52}, {108, -4}, {112, 0}})), cyan, 14,
       0.22);

  // Main wings: one broad arrowhead, swept back towards the tail.
  const Path wing =
      poly(cr, mirrored({{-84, -10}, {-6, -57}, {12, -60}, {58, -59}, {100, -12}, {104, 0}}));
  plate(cr, wing, steel, cyan, 0.9);
  seams(
      cr, wing,
      {{{-40, -30}, {60, -30}}, {{-40, 30}, {60, 30}}, {{14, -60}, {4, -20}}, {{14, 60}, {4, 20}}},
      dark, 1.2, 0.6);
  // White top plates on each wing.
  for (double s : {-1.0, 1.0}) {
    const Path top =
        poly(cr, transformed({{-30, -22}, {6, -50}, {52, -50}, {80, -24}, {30, -20}}, 1, s));
    plate(cr, top, hull, white, 0.9);
    // Cyan accent stripe along the leading edge.
    const Path stripe = poly(cr, transformed({{54, -54}, {62, -54}, {92, -18}, {84, -18}}, 1, s));
    glow(cr, stripe, cyan, 6, 0.5);
    fill(cr, stripe, lighten(cyan, 0.3));
    // Wing-tip light.
    orb(cr, 30, 55 * s, 2.5, cyan);
  }

  // Fuselage spine from the engine block to the needle nose.
  const Path body = poly(
      cr,
      mirrored({{-116, -8}, {-104, -15}, {-50, -19}, {20, -21}, {78, -16}, {106, -7}, {119, 0}}));
  plate(cr, body, hull, white, 1.0);
  seams(cr, body, {{{-50, -19}, {-50, 19}}, {{20, -21}, {20, 21}}, {{-104, 0}, {40, 0}}}, steel,
        1.0, 0.7);
  // Dorsal and ventral intakes.
  for (double s : {-1.0, 1.0}) {
    const Path intake = poly(cr, transformed({{-40, -12}, {-4, -15}, {-4, -9}, {-40, -8}}, 1, s));
    fill(cr, intake, dark);
    stroke(cr, intake, cyan, 0.8, 0.6);
  }
  // Canopy.
  const Path canopy = smooth(cr, {{46, -9}, {70, -11}, {96, -4}, {96, 4}, {70, 11}, {46, 9}}, 0.8);
  glass(cr, canopy, cyan);
  // Engine nozzles at the tail: the flames attach here.
  for (double s : {-1.0, 1.0}) {
    const Path nozzle =
        poly(cr, transformed({{-118, -11}, {-106, -12}, {-106, -2}, {-118, -3}}, 1, s));
    plate(cr, nozzle, dark, steel, 0.6);
    halo(cr, -116, 7 * s, 8, engine, 0.8);
  }
  orb(cr, -114, -7, 2.2, engine);
  orb(cr, -114, 7, 2.2, engine);
  // Nose cannon tip.
  orb(cr, 116, 0, 2.0, cyan);
}

}  // namespace

std::vector<Drawer> shipArt() {
  return {
      {"ship_new.png", [](cairo_t* cr, double, double) { heroShip(cr); }},
      {"ship.png",
       [](cairo_t* cr, double w, double h) {
         cairo_scale(cr, w / 250.0, h / 170.0);
         heroShip(cr);
       }},
  };
}

}  // namespace art
