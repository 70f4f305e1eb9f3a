// A small reader of AngelCode BMFont text files, enough for the tests to
// check the baked fonts (the engine has its own loader).
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace testfont {

// One glyph record of a .fnt file.
struct Glyph {
  int x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0, xadvance = 0, page = 0;
};

// What the tests read from a .fnt file.
struct Font {
  int lineHeight = 0, base = 0, scaleW = 0, scaleH = 0, pages = 0, padding = 0;
  std::string pageFile;
  std::map<int, Glyph> glyphs;
  int declaredChars = -1;
};

// Splits `key=value key="quoted value"` words into a map.
inline std::map<std::string, std::string> fields(std::istringstream& in) {
  std::map<std::string, std::string> out;
  std::string word;
  while (in >> word) {
    auto eq = word.find('=');
    if (eq == std::string::npos) continue;
    std::string key = word.substr(0, eq), value = word.substr(eq + 1);
    if (!value.empty() && value[0] == '"') {
      while (value.size() < 2 || value.back() != '"') {
        std::string more;
        if (!(in >> more)) break;
        value += " " + more;
      }
      value = value.substr(1, value.size() - 2);
    }
    out[key] = value;
  }
  return out;
}

// Parses a .fnt file; on failure returns false with `error` set.
inline bool readFont(const std::string& path, Font& font, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  std::string line;
  try {
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::string tag;
      if (!(words >> tag)) continue;
      auto f = fields(words);
      if (tag == "info") {
        font.padding = std::stoi(f.at("padding"));
      } else if (tag == "common") {
        font.lineHeight = std::stoi(f.at("lineHeight"));
        font.base = std::stoi(f.at("base"));
        font.scaleW = std::stoi(f.at("scaleW"));
        font.scaleH = std::stoi(f.at("scaleH"));
        font.pages = std::stoi(f.at("pages"));
      } else if (tag == "page") {
        font.pageFile = f.at("file");
      } else if (tag == "chars") {
        font.declaredChars = std::stoi(f.at("count"));
      } else if (tag == "char") {
        Glyph g{std::stoi(f.at("x")),        std::stoi(f.at("y")),       std::stoi(f.at("width")),
                std::stoi(f.at("height")),   std::stoi(f.at("xoffset")), std::stoi(f.at("yoffset")),
                std::stoi(f.at("xadvance")), std::stoi(f.at("page"))};
        int id = std::stoi(f.at("id"));
        if (!font.glyphs.emplace(id, g).second) {
          error = path + ": character " + std::to_string(id) + " listed twice";
          return false;
        }
      }
    }
  } catch (const std::exception&) {
    error = path + ": malformed line: " + line;
    return false;
  }
  return true;
}

}  // namespace testfont
