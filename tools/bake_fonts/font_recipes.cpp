// The three fonts. FONT1 is the display font of titles and labels, drawn at
// scales from 0.6 to 4; FONT2 the floating score font, used at scale 1;
// "ui" the engine's plain overlay font.
//
// FONT1's size is set by the tightest layout that uses it: the upgrade panels
// stack labels 50 units apart ("UPGRADE COST:" over the cost), so its capitals
// stay near 34 pixels tall, leaving a clear gap between the rows.
//
// Every text in FONT1 and FONT2 is set with a character spacing of -5, so the
// advances carry 5 more pixels and the glyphs keep the face's own spacing.
// The game also nudges a few characters down by fixed amounts when it sets a
// text (":" "," "." "'" "-" in FONT1; ":" "," "." "'" "_" in FONT2); those
// glyphs are baked higher by the same amounts so that, nudged, they sit where
// the face puts them.
#include "font_recipes.h"

namespace fontbake {

std::string displayChars() {
  return std::string(
      "0123456789A\xC4"
      "BCDEFGHIJKLMNO\xD6"
      "PQRSTU\xDC"
      "VWXYZ'*@():,$.!-%+?;#/_ ");
}

std::string printableLatin1() {
  std::string s;
  for (int c = 32; c <= 126; ++c) s += static_cast<char>(c);
  for (int c = 160; c <= 255; ++c) s += static_cast<char>(c);
  return s;
}

const FontRecipe* fontRecipeNamed(const std::string& name) {
  static const FontRecipe recipes[] = {
      {"FONT1",
       46,
       displayChars(),
       Look::Glow,
       6,
       5,
       1024,
       {{':', 10}, {',', 20}, {'.', 20}, {'\'', -4}, {'-', 20}}},
      {"FONT2",
       44,
       displayChars(),
       Look::Gold,
       4,
       5,
       512,
       {{':', 4}, {',', 14}, {'.', 15}, {'\'', -4}, {'_', 14}}},
      {"ui", 24, printableLatin1(), Look::Plain, 1, 0, 512, {}},
  };
  for (const auto& s : recipes)
    if (s.name == name) return &s;
  return nullptr;
}

}  // namespace fontbake
