// UI art: gathers every family's images and offers raw pixel access for noise-based art.
#include "assets/ui_art/art.h"

#include <algorithm>
#include <cstdint>

namespace nv::art {

// Builds the image list by letting each family append to one vector, so the call order here is the
// order of the result; the sheet layouts matter to the last family alone. Separately, it stores
// single pixels in cairo's premultiplied format for art computed point by point.
std::vector<ArtPiece> allArt(const std::vector<SheetLayout>& sheets) {
  std::vector<ArtPiece> out;
  addPanelArt(out);
  addButtonArt(out);
  addUpgradeArt(out);
  addShopArt(out);
  addProjectileArt(out);
  addParticleArt(out);
  addBackdropArt(out);
  addIconArt(out);
  addSheetArt(out, sheets);
  return out;
}

void putPixel(cairo_surface_t* s, int x, int y, double r, double g, double b, double a) {
  auto clamp = [](double v) { return std::clamp(v, 0.0, 1.0); };
  a = clamp(a);
  auto* row = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) +
                                               y * cairo_image_surface_get_stride(s));
  // Premultiplies and rounds: red 1.0 at alpha 0.5 is stored as 128, beside an alpha byte of 128.
  // A channel never exceeds alpha, as ARGB32 requires.
  auto ch = [&](double v) { return std::uint32_t(clamp(v) * a * 255.0 + 0.5); };
  row[x] = (std::uint32_t(a * 255.0 + 0.5) << 24) | (ch(r) << 16) | (ch(g) << 8) | ch(b);
}

}  // namespace nv::art
