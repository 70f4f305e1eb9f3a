// The bitmap fonts the game loads: which face, size, characters and look.
#pragma once

#include <map>
#include <string>

namespace fontbake {

// How the glyphs are coloured.
enum class Look { Glow, Gold, Plain };

// Everything the baker needs to make one font.
struct FontRecipe {
  std::string name;   // file stem: <name>.fnt and <name>.png
  int pixelSize;      // em size in pixels
  std::string chars;  // Latin-1 codes to bake, the space included
  Look look;
  int pad;           // free pixels round each glyph for its glow or outline
  int extraAdvance;  // added to every advance
  int pageWidth;
  std::map<char, int> lift;  // pixels a glyph is baked higher (see font_recipes.cpp)
};

// The recipe of the font with the given name, or nullptr.
const FontRecipe* fontRecipeNamed(const std::string& name);

// The 57 display characters and the space, as Latin-1 bytes.
std::string displayChars();

// Every printable Latin-1 character: 32-126 and 160-255.
std::string printableLatin1();

}  // namespace fontbake
