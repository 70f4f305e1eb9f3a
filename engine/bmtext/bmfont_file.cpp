// BMFont text parser: `tag key=value key="quoted value" ...` lines.
#include "engine/bmtext/bmfont_file.h"

#include <charconv>
#include <map>
#include <string_view>

namespace nv::bmtext {
namespace {

// Splits the words after the tag into key -> value; quoted values may hold blanks.
std::map<std::string, std::string, std::less<>> fields(std::string_view line) {
  std::map<std::string, std::string, std::less<>> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t keyStart = i;
    while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
    // A word without '=' is dropped; i stands on a blank or at the end, so the next round moves
    // on.
    if (i >= line.size() || line[i] != '=') continue;
    std::string key(line.substr(keyStart, i - keyStart));
    ++i;
    std::string value;
    if (i < line.size() && line[i] == '"') {
      size_t end = line.find('"', i + 1);
      // An unclosed quote takes the rest of the line, and i then lands past the end, which
      // finishes the loop.
      if (end == std::string_view::npos) end = line.size();
      value = line.substr(i + 1, end - i - 1);
      i = end + 1;
    } else {
      size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
      value = line.substr(start, i - start);
    }
    // A repeated key keeps its last value.
    out[key] = value;
  }
  return out;
}

// A missing optional field succeeds and leaves out at the caller's default. A field that is
// present must parse, even when it is optional.
bool toInt(const std::map<std::string, std::string, std::less<>>& f, const char* key, int& out,
           bool required) {
  auto it = f.find(key);
  if (it == f.end()) return !required;
  const std::string& s = it->second;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole value has to be consumed, so "12px" fails although from_chars reads 12 from it, and
  // an empty value fails too.
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

// Clears out, then handles one line at a time by its tag, skipping tags it does not know. The
// first malformed line ends the parse with out partly filled, so use out only after a true result.
// The checks on the common line wait until the end because that line may stand anywhere.
bool parseFnt(const std::string& text, FntFile& out, std::string& error) {
  out = FntFile{};
  bool sawCommon = false;
  size_t pos = 0;
  int lineNo = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + pos, end - pos);
    pos = end + 1;
    ++lineNo;
    // '\r' ends a tag as well, so a bare tag or an empty line in a CRLF file is still recognised.
    size_t tagEnd = line.find_first_of(" \t\r");
    std::string_view tag = line.substr(0, tagEnd);
    std::string_view rest =
        tagEnd == std::string_view::npos ? std::string_view{} : line.substr(tagEnd);
    auto bad = [&](const char* what) {
      error = "line " + std::to_string(lineNo) + ": " + what;
      return false;
    };
    if (tag == "info") {
      auto f = fields(rest);
      if (!toInt(f, "size", out.size, false)) return bad("bad size");
      if (out.size < 0) out.size = -out.size;  // BMFont writes a negative size for "match height"
    } else if (tag == "common") {
      auto f = fields(rest);
      if (!toInt(f, "lineHeight", out.lineHeight, true) || !toInt(f, "base", out.base, true))
        return bad("common needs lineHeight and base");
      sawCommon = true;
    } else if (tag == "page") {
      auto f = fields(rest);
      int id = 0;
      auto file = f.find("file");
      // The id is bounded before it sizes the vector below, which keeps the list to 256 entries at
      // most.
      if (!toInt(f, "id", id, true) || file == f.end() || id < 0 || id > 255)
        return bad("page needs id and file");
      // Pages may come in any order: id 2 first makes three entries, with 0 and 1 empty until
      // their own lines fill them.
      if (out.pages.size() <= static_cast<size_t>(id)) out.pages.resize(id + 1);
      out.pages[id] = file->second;
    } else if (tag == "char") {
      auto f = fields(rest);
      FntChar c;
      if (!toInt(f, "id", c.id, true) || !toInt(f, "x", c.x, true) || !toInt(f, "y", c.y, true) ||
          !toInt(f, "width", c.width, true) || !toInt(f, "height", c.height, true) ||
          !toInt(f, "xoffset", c.xoffset, true) || !toInt(f, "yoffset", c.yoffset, true) ||
          !toInt(f, "xadvance", c.xadvance, true) || !toInt(f, "page", c.page, false))
        return bad("char needs id, x, y, width, height, xoffset, yoffset, xadvance");
      // Only the sign of page is checked, since page lines may still follow; registerFont skips
      // glyphs whose page is beyond the list.
      if (c.width < 0 || c.height < 0 || c.page < 0) return bad("char with a negative size");
      out.chars.push_back(c);
    }
  }
  if (!sawCommon) {
    error = "no common line";
    return false;
  }
  if (out.lineHeight <= 0) {
    error = "lineHeight must be positive";
    return false;
  }
  return true;
}

}  // namespace nv::bmtext
