// What the game's layout fixes about its four sprite sheets: the frame count, the sheet and
// untrimmed frame sizes, the range of the frame rectangles' sizes and the rows quoted exactly.
// Kept apart from the frame list (assets/ui_art/sheets.json) on purpose: a change to the list
// that breaks one of these facts fails the sheet tests instead of moving them along.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/display.h"
#include "engine/display/sprite.h"

struct SheetFacts {
  const char* name;  // the sheet image is Images/<name>.png
  std::size_t count;
  int sheetW, sheetH;  // the whole sheet image
  int frameW, frameH;  // the untrimmed frame: every frame's size on screen
  int minW, maxW, minH, maxH;
  std::vector<std::pair<int, nv::SheetFrame>> quoted;  // 1-based frame number, frame
};

inline const std::vector<SheetFacts>& sheetFacts() {
  static const std::vector<SheetFacts> facts{
      {"droid",
       18,
       1172,
       196,
       144,
       100,
       128,
       128,
       82,
       98,
       {{1, {392, 102, 128, 88, 6, 7, 144, 100}}, {18, {2, 102, 128, 88, 6, 7, 144, 100}}}},
      {"energy",
       5,
       320,
       44,
       64,
       64,
       60,
       62,
       38,
       40,
       {{1, {2, 2, 62, 40, 0, 12, 64, 64}}, {5, {128, 2, 62, 38, 0, 14, 64, 64}}}},
      {"gem",
       20,
       1978,
       366,
       196,
       183,
       194,
       196,
       175,
       183,
       {{1, {1190, 2, 196, 181, 0, 0, 196, 183}}, {18, {2, 2, 196, 183}}}},
      {"tail",
       13,
       1464,
       44,
       128,
       46,
       106,
       116,
       40,
       40,
       {{1, {352, 2, 112, 40, 8, 5, 128, 46}}, {10, {2, 2, 116, 40, 4, 5, 128, 46}}}},
  };
  return facts;
}

inline void PrintTo(const SheetFacts& s, std::ostream* os) { *os << s.name; }

// The committed frame list the sheet images are baked from and the game's tables are written
// from.
inline std::filesystem::path sheetsJsonPath() {
  return std::filesystem::path(NV_SOURCE_DIR) / "assets/ui_art/sheets.json";
}
