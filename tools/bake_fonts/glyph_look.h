// Colours a glyph's coverage into a padded RGBA tile: white with a cyan glow,
// gold with a dark outline, or plain white.
#pragma once

#include <vector>

#include "font_recipes.h"
#include "glyph_raster.h"

namespace fontbake {

// A premultiplied RGBA tile; the glyph's coverage sits `pad` pixels in.
struct Tile {
  int width = 0, height = 0;
  std::vector<float> rgba;  // width * height * 4, premultiplied, 0..1
};

// Paints one glyph. `capHeight` spans the colour gradient from the baseline
// up, so every glyph of a font shares one gradient.
Tile paintGlyph(const RasterGlyph& g, Look look, int pad, int capHeight);

}  // namespace fontbake
