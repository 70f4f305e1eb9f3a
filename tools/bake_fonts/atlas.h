// Packs glyph tiles onto one page and writes the page as a PNG.
#pragma once

#include <string>
#include <vector>

#include "glyph_look.h"

namespace fontbake {

// Where a tile landed on the page.
struct Placement {
  int x = 0, y = 0;
};

// Shelf-packs tiles left to right, tallest first, `gap` pixels apart, onto a
// page `width` wide; returns the placements in the tiles' order and sets
// `height` to the smallest power of two that holds them (0 if they do not fit).
std::vector<Placement> packTiles(const std::vector<Tile>& tiles, int width, int gap, int& height);

// Draws the tiles at their placements and writes an RGBA PNG; false on error.
bool writePage(const std::string& path, const std::vector<Tile>& tiles,
               const std::vector<Placement>& where, int width, int height);

}  // namespace fontbake
