// A registered font as the text objects use it, and the text registry. Private to the text
// facility.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/bmtext/bmtext.h"

namespace nv::bmtext {

struct FontData {
  struct Glyph {
    double xoffset, yoffset, width, height, advance;
    double u0, v0, u1, v1;
    int page;
  };
  std::string name;
  double size = 0, lineHeight = 0, blankAdvance = 0;
  std::vector<Glyph> glyphs;
  std::array<int, 256> glyphOf;  // Latin-1 byte -> index into glyphs, -1 when not shown
  std::array<double, 256> yOffset{};
  std::vector<int> pageTextures;  // display texture per page, -1 when unreadable
};

// The font registered under name, or nullptr.
std::shared_ptr<FontData> findFont(const std::string& name);

// Text registry (all live texts) and the once-only Late hook.
void enroll(Text* text);
void withdraw(Text* text);
std::vector<Text*>& allTexts();
void ensureHook();

}  // namespace nv::bmtext
