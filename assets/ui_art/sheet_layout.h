// UI art: where each frame of an animated image lies in its sheet (read from sheets.json).
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace nv::art {

// One frame: its rectangle in the sheet and, when trimmed, its offset in the full frame.
struct SheetFrame {
  int x, y, w, h;
  bool trimmed;
  int sourceX, sourceY;  // only meaningful when trimmed
};

// One sprite sheet: the image, the full (untrimmed) frame size and the frames in play order.
struct SheetLayout {
  std::string file;
  int sheetWidth, sheetHeight;
  int frameWidth, frameHeight;
  std::vector<SheetFrame> frames;

  // The frame's content box inside the full frame (x, y, w, h).
  SheetFrame box(std::size_t i) const;
};

// Reads every sheet from a sheets.json file. Returns nothing and sets `error` when the file
// is missing or malformed.
std::optional<std::vector<SheetLayout>> loadSheetLayouts(const std::string& path,
                                                         std::string& error);

}  // namespace nv::art
