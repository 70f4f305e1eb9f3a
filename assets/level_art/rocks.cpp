// The breakable rocks: asteroids drawn inside the outlines their level records fix.
#include "assets/level_art/bodies.h"
#include "assets/level_art/level_art.h"

namespace art {
namespace {

DrawFn rock(const char* file, Rgb tone, uint64_t seed) {
  return [file, tone, seed](cairo_t* cr, double, double) {
    // A little inside the outline, so the smoothed lumps never poke out of it.
    asteroid(cr, transformed(fixedOutline(file), 0.96, 0.96), tone, seed);
  };
}

}  // namespace

std::vector<Drawer> rockArt() {
  return {
      {"rock1.png", rock("rock1.png", hex(0x8a7a6a), 11)},
      {"rock2.png", rock("rock2.png", hex(0x7a6f66), 12)},
      {"rock3.png", rock("rock3.png", hex(0x857468), 13)},
  };
}

}  // namespace art
