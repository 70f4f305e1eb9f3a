// UI art: sheets.json reader.
#include "assets/ui_art/sheet_layout.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace nv::art {

// Turns sheets.json into layout records and places each frame's content box in full-frame
// coordinates. An untrimmed frame's box starts at 0, 0, a trimmed one's at its source offset, and
// an index past the end throws. Loading is all or nothing: one bad sheet also drops those already
// read, and the reason goes into error.
SheetFrame SheetLayout::box(std::size_t i) const {
  const SheetFrame& f = frames.at(i);
  return {f.trimmed ? f.sourceX : 0, f.trimmed ? f.sourceY : 0, f.w, f.h, f.trimmed, 0, 0};
}

std::optional<std::vector<SheetLayout>> loadSheetLayouts(const std::string& path,
                                                         std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot open " + path;
    return std::nullopt;
  }
  try {
    nlohmann::json doc = nlohmann::json::parse(in);
    std::vector<SheetLayout> sheets;
    for (const auto& s : doc.at("sheets")) {
      SheetLayout l;
      l.file = s.at("file").get<std::string>();
      l.sheetWidth = s.at("sheetWidth").get<int>();
      l.sheetHeight = s.at("sheetHeight").get<int>();
      l.frameWidth = s.at("frameWidth").get<int>();
      l.frameHeight = s.at("frameHeight").get<int>();
      for (const auto& f : s.at("frames")) {
        SheetFrame fr{f.at("x").get<int>(),
                      f.at("y").get<int>(),
                      f.at("w").get<int>(),
                      f.at("h").get<int>(),
                      f.contains("sourceX"),
                      0,
                      0};
        // The presence of sourceX alone marks a frame as trimmed. sourceY must then be there too,
        // or at() throws and the catch below fails the whole load.
        if (fr.trimmed) {
          fr.sourceX = f.at("sourceX").get<int>();
          fr.sourceY = f.at("sourceY").get<int>();
        }
        l.frames.push_back(fr);
      }
      // Cross-checks the list against its stated length: a count of 18 with 17 frames listed is
      // refused.
      if (s.at("count").get<std::size_t>() != l.frames.size()) {
        error = path + ": " + l.file + " lists " + std::to_string(l.frames.size()) +
                " frames but says count " + std::to_string(s.at("count").get<int>());
        return std::nullopt;
      }
      sheets.push_back(std::move(l));
    }
    return sheets;
  } catch (const std::exception& e) {
    error = path + ": " + e.what();
    return std::nullopt;
  }
}

}  // namespace nv::art
