// Reading AngelCode BMFont text files (.fnt): the lines info, common, page and char; kerning
// and other lines are ignored. Private to the text facility.
#pragma once
#include <string>
#include <vector>

namespace nv::bmtext {

// One glyph record.
struct FntChar {
  int id = 0;
  int x = 0, y = 0, width = 0, height = 0;
  int xoffset = 0, yoffset = 0, xadvance = 0;
  int page = 0;
};

// What a .fnt file says.
struct FntFile {
  int size = 0;  // the face's pixel size (info line); 0 when absent
  int lineHeight = 0, base = 0;
  std::vector<std::string> pages;  // page files by id, as written (relative to the .fnt)
  std::vector<FntChar> chars;
};

// Parses the text of a .fnt file. False with a message naming the line on malformed input.
bool parseFnt(const std::string& text, FntFile& out, std::string& error);

}  // namespace nv::bmtext
