// FreeType access for the font baker.
#include "glyph_raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace fontbake {

// Opens one face with FreeType, reads its metrics once, then renders characters and looks up
// kerning on request. The methods that use the face do not check it, so ok() must be true before
// they are called. Rendering goes through the face's single glyph slot, so the pixels are copied
// out before the next load overwrites them.
struct Rasterizer::Impl {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
};

Rasterizer::Rasterizer(const std::string& ttf, int pixelSize) : impl_(new Impl) {
  if (FT_Init_FreeType(&impl_->lib)) {
    error_ = "cannot start FreeType";
    return;
  }
  if (FT_New_Face(impl_->lib, ttf.c_str(), 0, &impl_->face)) {
    error_ = "cannot open font face " + ttf;
    return;
  }
  FT_Face f = impl_->face;
  FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize));
  metrics_.family = std::string(f->family_name ? f->family_name : "") +
                    (f->style_name ? std::string(" ") + f->style_name : "");
  metrics_.bold = (f->style_flags & FT_STYLE_FLAG_BOLD) != 0;
  // FreeType gives sizes in 64ths of a pixel: 2240 >> 6 is 35.
  metrics_.ascender = static_cast<int>(f->size->metrics.ascender >> 6);
  metrics_.lineHeight = static_cast<int>(f->size->metrics.height >> 6);
  // Estimate kept when 'H' cannot be loaded; size 46 gives 32.
  metrics_.capHeight = pixelSize * 7 / 10;
  if (FT_Load_Char(f, 'H', FT_LOAD_DEFAULT) == 0)
    metrics_.capHeight = static_cast<int>(f->glyph->metrics.horiBearingY >> 6);
  ok_ = true;
}

Rasterizer::~Rasterizer() {
  // The face goes before the library that owns it. The null checks cover a constructor that
  // returned early.
  if (impl_->face) FT_Done_Face(impl_->face);
  if (impl_->lib) FT_Done_FreeType(impl_->lib);
  delete impl_;
}

bool Rasterizer::has(unsigned char code) const { return FT_Get_Char_Index(impl_->face, code) != 0; }

RasterGlyph Rasterizer::render(unsigned char code) const {
  RasterGlyph g;
  g.code = code;
  FT_Face f = impl_->face;
  // On failure the glyph stays empty with an advance of 0.
  if (FT_Load_Char(f, code, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL)) return g;
  const FT_Bitmap& bm = f->glyph->bitmap;
  g.width = static_cast<int>(bm.width);
  g.height = static_cast<int>(bm.rows);
  g.left = f->glyph->bitmap_left;
  g.top = f->glyph->bitmap_top;
  // Adding 32, half a pixel, rounds to the nearest pixel.
  g.advance = static_cast<int>((f->glyph->advance.x + 32) >> 6);
  g.coverage.resize(static_cast<size_t>(g.width) * g.height);
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x)
      g.coverage[static_cast<size_t>(y) * g.width + x] = bm.buffer[y * bm.pitch + x] / 255.f;
  return g;
}

int Rasterizer::kerning(unsigned char first, unsigned char second) const {
  FT_Face f = impl_->face;
  if (!FT_HAS_KERNING(f)) return 0;
  FT_Vector k{};
  FT_Get_Kerning(f, FT_Get_Char_Index(f, first), FT_Get_Char_Index(f, second), FT_KERNING_DEFAULT,
                 &k);
  // Rounds to nearest on both sides of zero: -40 becomes -72 / 64 = -1, and -20 becomes 0.
  return static_cast<int>((k.x + (k.x >= 0 ? 32 : -32)) / 64);
}

}  // namespace fontbake
