// Font registration: reads the .fnt, maps the character set to glyphs, loads the pages.
#include <unordered_map>

#include "engine/bmtext/bmfont_file.h"
#include "engine/bmtext/font_data.h"
#include "engine/core/file_read.h"
#include "engine/core/log.h"

namespace nv::bmtext {
namespace {

// Builds each font completely before putting it in a table keyed by name, so a failed registration
// leaves an earlier font of that name in place. Replacing an entry does not disturb texts holding
// the old one through their shared pointer. Bytes made by utf8ToLatin1 index both glyphOf and
// yOffset, for layout as well as for setCharYOffset, so the two sides must keep using the same
// conversion.
std::unordered_map<std::string, std::shared_ptr<FontData>>& fonts() {
  static std::unordered_map<std::string, std::shared_ptr<FontData>> f;
  return f;
}

bool isAbsolute(const std::string& p) { return !p.empty() && p[0] == '/'; }

std::string onDisk(const std::string& path) {
  return isAbsolute(path) ? path : display::dataDir() + "/" + path;
}

// The folder part of a path with its trailing slash ("fonts/" for "fonts/FONT1.fnt").
std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A glyph description is a few tens of kilobytes; the largest shipped is under 50 KB.
constexpr size_t kMaxFntBytes = 4u << 20;

}  // namespace

std::shared_ptr<FontData> findFont(const std::string& name) {
  auto it = fonts().find(name);
  return it == fonts().end() ? nullptr : it->second;
}

bool registerFont(const FontDef& def) {
  std::string text, error;
  FntFile fnt;
  if (!readWholeFile(onDisk(def.glyphFile), kMaxFntBytes, text, &error)) {
    nv::log("bmtext",
            "font \"" + def.name + "\": cannot read \"" + def.glyphFile + "\" (" + error + ")");
    return false;
  }
  if (!parseFnt(text, fnt, error)) {
    nv::log("bmtext", "font \"" + def.name + "\": \"" + def.glyphFile + "\" " + error);
    return false;
  }
  auto font = std::make_shared<FontData>();
  font->name = def.name;
  font->lineHeight = fnt.lineHeight;
  font->size = fnt.size > 0 ? fnt.size : fnt.lineHeight;
  // 0 is a valid glyph index, so absence needs -1.
  font->glyphOf.fill(-1);

  // Pages: the given image stands for page 0; the others come from the .fnt's folder.
  std::vector<std::string> pages = fnt.pages;
  // Keeps one slot even when the file names no page, so that pages[0] below exists.
  if (pages.empty()) pages.emplace_back();
  for (auto& p : pages) p = p.empty() ? p : folderOf(def.glyphFile) + p;
  if (!def.imageFile.empty()) pages[0] = def.imageFile;
  std::vector<std::pair<int, int>> pageSize;
  for (const auto& p : pages) {
    int tex = p.empty() ? -1 : display::loadTexture(p);
    int w = 0, h = 0;
    if (tex >= 0) display::textureSize(tex, w, h);
    // A page without a texture still takes its slot, because glyphs refer to pages by index.
    font->pageTextures.push_back(tex);
    pageSize.emplace_back(w, h);
  }

  bool allowed[256] = {};
  // The unsigned type keeps bytes from 0x80 up from becoming negative indexes.
  for (unsigned char c : def.charset) allowed[c] = true;
  double fileSpace = -1;
  for (const FntChar& c : fnt.chars) {
    // Read before the filters, so the space's advance counts even when the charset leaves it out.
    if (c.id == 32) fileSpace = c.xadvance;
    if (c.id < 0 || c.id > 255 || c.id == 32 || c.page >= static_cast<int>(pages.size())) continue;
    if (!def.charset.empty() && !allowed[c.id]) continue;
    auto [pw, ph] = pageSize[c.page];
    FontData::Glyph g{double(c.xoffset),
                      double(c.yoffset),
                      double(c.width),
                      double(c.height),
                      double(c.xadvance),
                      0,
                      0,
                      0,
                      0,
                      c.page};
    if (pw > 0 && ph > 0) {
      // Pixels become fractions of the page: x 64 and width 32 on a page 256 wide give u0 0.25 and
      // u1 0.375. With no page size they stay 0, but the glyph still takes its room in the layout.
      g.u0 = double(c.x) / pw;
      g.v0 = double(c.y) / ph;
      g.u1 = double(c.x + c.width) / pw;
      g.v1 = double(c.y + c.height) / ph;
    }
    // When an id is repeated, the last record wins.
    font->glyphOf[c.id] = static_cast<int>(font->glyphs.size());
    font->glyphs.push_back(g);
  }
  // A file space of 0 is accepted, which is why -1 marks its absence. With neither setting nor
  // space, a line height of 40 gives 10.
  font->blankAdvance = def.blankWidth > 0 ? def.blankWidth
                       : fileSpace >= 0   ? fileSpace
                                          : font->lineHeight / 4;
  fonts()[def.name] = std::move(font);
  return true;
}

bool hasFont(const std::string& name) { return findFont(name) != nullptr; }

// Changes the registered font in place; registering the name again starts with all offsets at 0.
// Anything that does not convert to exactly one byte is ignored.
void setCharYOffset(const std::string& fontName, std::string_view ch, double dy) {
  auto font = findFont(fontName);
  std::string byte;
  utf8ToLatin1(ch, byte);
  if (!font || byte.size() != 1) return;
  font->yOffset[static_cast<unsigned char>(byte[0])] = dy;
}

double lineHeight(const std::string& fontName) {
  auto font = findFont(fontName);
  return font ? font->lineHeight : 0;
}

double fontSize(const std::string& fontName) {
  auto font = findFont(fontName);
  return font ? font->size : 0;
}

void utf8ToLatin1(std::string_view s, std::string& out) {
  out.clear();
  for (size_t i = 0; i < s.size();) {
    unsigned char b = s[i];
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    int len = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    // Checked first so that a sequence cut off by the end of the string is not read past it.
    bool valid = len > 0 && i + len <= s.size();
    for (int k = 1; valid && k < len; ++k)
      valid = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    if (!valid) {  // not UTF-8: the byte is already Latin-1
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits. For C3 A9, 0x03 shifted by 6 and joined with
    // 0x29 gives 0xE9.
    uint32_t cp = b & (0x7F >> len);
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    if (cp <= 0xFF) out.push_back(static_cast<char>(cp));
    // Skips the whole sequence even when its character was dropped.
    i += len;
  }
}

}  // namespace nv::bmtext
