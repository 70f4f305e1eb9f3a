// Glyph page packing and PNG output (through cairo).
#include "atlas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace fontbake {

// Arranges glyph tiles in rows on one page, then paints them into a cairo image and saves it.
// Placements match the tiles by index, so both steps need the same tile vector in the same order.
// A page height of 0 after packing means the placements are incomplete and must not be painted.
std::vector<Placement> packTiles(const std::vector<Tile>& tiles, int width, int gap, int& height) {
  std::vector<size_t> order(tiles.size());
  std::iota(order.begin(), order.end(), 0);
  // Tallest first keeps tiles of like height on one shelf; the stable sort leaves equal heights in
  // input order.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return tiles[a].height > tiles[b].height; });
  std::vector<Placement> where(tiles.size());
  int x = gap, y = gap, shelf = 0;
  for (size_t i : order) {
    const Tile& t = tiles[i];
    if (t.width == 0) continue;
    if (t.width + 2 * gap > width) {
      height = 0;
      return where;
    }
    // With width 512 and gap 2, a 12 wide tile at x 500 would need 514, so it opens a new shelf at
    // x 2.
    if (x + t.width + gap > width) {
      x = gap;
      y += shelf + gap;
      shelf = 0;
    }
    where[i] = {x, y};
    x += t.width + gap;
    shelf = std::max(shelf, t.height);
  }
  int used = y + shelf + gap;
  // 300 used rows give a page height of 512.
  height = 1;
  while (height < used) height *= 2;
  return where;
}

bool writePage(const std::string& path, const std::vector<Tile>& tiles,
               const std::vector<Placement>& where, int width, int height) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return false;
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  auto byte = [](float v) {
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
  };
  for (size_t i = 0; i < tiles.size(); ++i) {
    const Tile& t = tiles[i];
    for (int y = 0; y < t.height; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(where[i].y + y) * stride);
      for (int x = 0; x < t.width; ++x) {
        const float* p = &t.rgba[(static_cast<size_t>(y) * t.width + x) * 4];
        uint32_t a = byte(p[3]);
        // Premultiplied channels must not exceed alpha.
        uint32_t r = std::min(a, byte(p[0])), g = std::min(a, byte(p[1])),
                 b = std::min(a, byte(p[2]));
        // Cairo's ARGB32 is a native 32-bit word with alpha on top and premultiplied colour, so
        // the tile values need no division by alpha.
        row[where[i].x + x] = a << 24 | r << 16 | g << 8 | b;
      }
    }
  }
  cairo_surface_mark_dirty(s);
  bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  return ok;
}

}  // namespace fontbake
