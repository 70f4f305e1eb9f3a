// bake_fonts: rasterises one of the game's bitmap fonts from a TrueType face
// and writes <name>.fnt (AngelCode BMFont text format) and <name>.png.
//   bake_fonts <name> <face.ttf> <out-dir>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "atlas.h"
#include "font_recipes.h"
#include "glyph_look.h"
#include "glyph_raster.h"

using namespace fontbake;

namespace {

// Bakes one font from its recipe: each character is rendered and painted, the tiles are packed
// with this gap between them, and the page and its text description are written. The glyph, tile
// and placement vectors run side by side by index in the recipe's character order, so an entry may
// not be dropped from one of them alone. Wrong usage exits with 2, the other failures reported
// here with 1.
constexpr int kGap = 2;

bool writeDescription(const std::string& path, const FontRecipe& recipe, const Rasterizer& face,
                      const std::vector<RasterGlyph>& glyphs, const std::vector<Tile>& tiles,
                      const std::vector<Placement>& where, int pageHeight) {
  std::ofstream f(path);
  const FaceMetrics& m = face.metrics();
  f << "info face=\"" << m.family << "\" size=" << recipe.pixelSize << " bold=" << (m.bold ? 1 : 0)
    << " italic=0 charset=\"ISO-8859-1\" unicode=0 stretchH=100 smooth=1 aa=1 padding="
    << recipe.pad << ',' << recipe.pad << ',' << recipe.pad << ',' << recipe.pad
    << " spacing=" << kGap << ',' << kGap << " outline=0\n";
  f << "common lineHeight=" << m.lineHeight << " base=" << m.ascender
    << " scaleW=" << recipe.pageWidth << " scaleH=" << pageHeight
    << " pages=1 packed=0 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0\n";
  f << "page id=0 file=\"" << recipe.name << ".png\"\n";
  f << "chars count=" << glyphs.size() << "\n";
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const RasterGlyph& g = glyphs[i];
    int lift = 0;
    // The lift map is keyed by plain char, so the unsigned code is cast back before the lookup.
    if (auto it = recipe.lift.find(static_cast<char>(g.code)); it != recipe.lift.end())
      lift = it->second;
    // A blank character still needs its line, because its advance moves the pen; only its position
    // and offsets are zeroed.
    bool blank = tiles[i].width == 0;
    // Offsets lead to the tile's corner, not the glyph's, hence the subtracted padding. With
    // ascender 40, top 24, padding 6 and lift 10 the yoffset is 0; without the lift it would be
    // 10.
    f << "char id=" << static_cast<int>(g.code) << " x=" << (blank ? 0 : where[i].x)
      << " y=" << (blank ? 0 : where[i].y) << " width=" << tiles[i].width
      << " height=" << tiles[i].height << " xoffset=" << (blank ? 0 : g.left - recipe.pad)
      << " yoffset=" << (blank ? 0 : m.ascender - g.top - recipe.pad - lift)
      << " xadvance=" << g.advance + recipe.extraAdvance << " page=0 chnl=15\n";
  }
  // Collected first because the count is written ahead of the pairs. Order matters in kerning, so
  // both (a, b) and (b, a) are asked: 58 characters make 3364 lookups.
  std::vector<std::string> kerns;
  for (const auto& a : glyphs)
    for (const auto& b : glyphs)
      if (int k = face.kerning(a.code, b.code))
        kerns.push_back("kerning first=" + std::to_string(a.code) +
                        " second=" + std::to_string(b.code) + " amount=" + std::to_string(k));
  f << "kernings count=" << kerns.size() << "\n";
  for (const auto& k : kerns) f << k << "\n";
  return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bake_fonts <name> <face.ttf> <out-dir>\n");
    return 2;
  }
  const FontRecipe* recipe = fontRecipeNamed(argv[1]);
  if (!recipe) {
    std::fprintf(stderr, "bake_fonts: no font named '%s'\n", argv[1]);
    return 1;
  }
  Rasterizer face(argv[2], recipe->pixelSize);
  if (!face.ok()) {
    std::fprintf(stderr, "bake_fonts: %s\n", face.error().c_str());
    return 1;
  }
  std::vector<RasterGlyph> glyphs;
  std::vector<Tile> tiles;
  for (char c : recipe->chars) {
    // Where char is signed, 0xC4 would read as -60; the cast restores 196.
    auto code = static_cast<unsigned char>(c);
    // A missing character ends the bake before any file is touched. Space and no-break space are
    // exempt from the check.
    if (!face.has(code) && code != ' ' && code != 0xA0) {
      std::fprintf(stderr, "bake_fonts: %s has no glyph for code %d\n", argv[2], code);
      return 1;
    }
    glyphs.push_back(face.render(code));
    tiles.push_back(paintGlyph(glyphs.back(), recipe->look, recipe->pad, face.metrics().capHeight));
  }
  int pageHeight = 0;
  std::vector<Placement> where = packTiles(tiles, recipe->pageWidth, kGap, pageHeight);
  // A height of 0 means that a tile is wider than the page allows. Heights are powers of two, so
  // the first one refused for size is 8192.
  if (pageHeight == 0 || pageHeight > 4096) {
    std::fprintf(stderr, "bake_fonts: %s does not fit a page %d wide\n", recipe->name.c_str(),
                 recipe->pageWidth);
    return 1;
  }
  std::filesystem::path dir(argv[3]);
  std::filesystem::create_directories(dir);
  // Write under temporary names and rename, so a failed bake leaves no half files.
  auto png = dir / (recipe->name + ".png"), fnt = dir / (recipe->name + ".fnt");
  auto pngTmp = png.string() + ".part", fntTmp = fnt.string() + ".part";
  if (!writePage(pngTmp, tiles, where, recipe->pageWidth, pageHeight) ||
      !writeDescription(fntTmp, *recipe, face, glyphs, tiles, where, pageHeight)) {
    std::fprintf(stderr, "bake_fonts: cannot write %s\n", dir.c_str());
    return 1;
  }
  // Reached only when both temporary files were written, so a failed write leaves an earlier font
  // in place.
  std::filesystem::rename(pngTmp, png);
  std::filesystem::rename(fntTmp, fnt);
  return 0;
}
