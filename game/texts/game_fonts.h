// The game's bitmap fonts "FONT1" and "FONT2": their shared character set and registration.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/bmtext/bmtext.h"

namespace game {

// A text held in a module field; empty or gone once the text was removed.
using TextRef = nv::Ref<nv::bmtext::Text>;

// Every character both fonts show, as Latin-1 bytes: digits, capitals with Ä Ö Ü and signs.
// There is no blank: blanks are laid out by the text facility.
extern const std::string kGameCharset;

// One character pushed down (content units, positive downwards) below the others.
struct CharOffset {
  const char* ch;
  double dy;
};

// Registers a font from "fonts/<name>.fnt" and "fonts/<name>.png" with the game's character
// set, its blank width and its character offsets. Registering again is harmless.
void registerGameFont(const std::string& name, double blankWidth,
                      const std::vector<CharOffset>& offsets);

}  // namespace game
