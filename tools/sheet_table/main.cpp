// sheet_table: writes the C++ source of the game's sprite-sheet frame tables from sheets.json,
// so the frames the game cuts are always the frames the sheet images were baked with. Each
// sheet "NAME.png" becomes game::NAME::getSheet() (declared in game/effects/sheets.h).
//   sheet_table <sheets.json> <out.cpp>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "assets/ui_art/sheet_layout.h"

namespace {

// The module name of a sheet file: its name without ".png", which must be a C++ identifier.
bool moduleName(const std::string& file, std::string& name) {
  const std::string ext = ".png";
  if (file.size() <= ext.size() || file.compare(file.size() - ext.size(), ext.size(), ext) != 0)
    return false;
  name = file.substr(0, file.size() - ext.size());
  if (!std::isalpha(static_cast<unsigned char>(name[0])) && name[0] != '_') return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: sheet_table <sheets.json> <out.cpp>\n");
    return 2;
  }
  std::string error;
  auto sheets = nv::art::loadSheetLayouts(argv[1], error);
  if (!sheets) {
    std::fprintf(stderr, "sheet_table: %s\n", error.c_str());
    return 1;
  }
  std::ostringstream out;
  out << "// Written by tools/sheet_table from assets/ui_art/sheets.json; edit that file instead.\n"
         "#include \"game/effects/sheets.h\"\n\nnamespace game {\n";
  for (const nv::art::SheetLayout& s : *sheets) {
    std::string name;
    if (!moduleName(s.file, name)) {
      std::fprintf(stderr,
                   "sheet_table: %s: sheet file \"%s\" is not NAME.png with NAME a C++ name\n",
                   argv[1], s.file.c_str());
      return 1;
    }
    out << "\nnamespace " << name << " {\nconst nv::SheetFrames& getSheet() {\n"
        << "  static const nv::SheetFrames sheet{{\n";
    // A trimmed frame is drawn as the full frame; an untrimmed one at its own size.
    for (const nv::art::SheetFrame& f : s.frames) {
      out << "      {" << f.x << ", " << f.y << ", " << f.w << ", " << f.h;
      if (f.trimmed)
        out << ", " << f.sourceX << ", " << f.sourceY << ", " << s.frameWidth << ", "
            << s.frameHeight;
      out << "},\n";
    }
    out << "    }, " << s.sheetWidth << ", " << s.sheetHeight
        << "};\n  return sheet;\n}\n}  // namespace " << name << "\n";
  }
  out << "\n}  // namespace game\n";

  // Written beside the target and renamed, so a failed write never leaves half a table.
  const std::string tmp = std::string(argv[2]) + ".tmp";
  std::ofstream file(tmp, std::ios::binary | std::ios::trunc);
  file << out.str();
  file.close();
  if (!file || std::rename(tmp.c_str(), argv[2]) != 0) {
    std::fprintf(stderr, "sheet_table: cannot write %s\n", argv[2]);
    std::remove(tmp.c_str());
    return 1;
  }
  return 0;
}
