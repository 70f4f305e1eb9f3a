// The baked bitmap fonts: each .fnt reads, holds exactly its characters,
// every glyph lies on its page and has ink there, and the characters the game
// nudges down line up with the letters once nudged.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <set>
#include <string>

#include "assets_media/bmfont_reader.h"

namespace {

// Both suites read a .fnt with testfont::readFont and stop at once if that fails, since the later
// checks rest on the parsed fields. The first compares the characters with a fixed set, then loads
// the page image and counts opaque pixels inside the glyph boxes. The second works from the
// metrics alone and opens no image. Paths come from here: NV_DATA_DIR wins when set, otherwise the
// directory compiled in is used.
std::string fontDir() {
  const char* d = std::getenv("NV_DATA_DIR");
  return std::string(d ? d : NV_TEST_DATA_DIR) + "/fonts/";
}

std::set<int> displaySet() {
  std::set<int> s;
  for (unsigned char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ'*@():,$.!-%+?;#/_ "))
    s.insert(c);
  // Added by code number: in a UTF-8 literal each would be two bytes, and the loop above would
  // insert those bytes instead.
  s.insert({196, 214, 220});  // Ä Ö Ü
  return s;
}

std::set<int> printableLatin1() {
  std::set<int> s;
  for (int c = 32; c <= 126; ++c) s.insert(c);
  // The control codes 127 to 159 between the two ranges are left out, which gives 95 + 96 = 191
  // characters.
  for (int c = 160; c <= 255; ++c) s.insert(c);
  return s;
}

struct FontCase {
  const char* name;
  std::set<int> chars;
  std::set<int> blanks;  // characters with no ink
};

void PrintTo(const FontCase& c, std::ostream* os) { *os << c.name; }

class BakedFont : public ::testing::TestWithParam<FontCase> {};

TEST_P(BakedFont, HoldsExactlyItsCharactersOnItsPage) {
  const FontCase& c = GetParam();
  testfont::Font font;
  std::string error;
  ASSERT_TRUE(testfont::readFont(fontDir() + c.name + ".fnt", font, error)) << error;
  EXPECT_EQ(font.pages, 1);
  EXPECT_EQ(font.pageFile, std::string(c.name) + ".png");
  // readFont refuses a repeated id, so the map's size is the number of char lines; without a chars
  // line the count stays -1 and this fails.
  EXPECT_EQ(font.declaredChars, static_cast<int>(font.glyphs.size()));
  EXPECT_GT(font.base, 0);
  EXPECT_GE(font.lineHeight, font.base);

  std::set<int> have;
  for (const auto& [id, g] : font.glyphs) have.insert(id);
  EXPECT_EQ(have, c.chars);

  SDL_Surface* loaded = IMG_Load((fontDir() + font.pageFile).c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // RGBA32 puts the bytes in the order R, G, B, A on any machine, so the scan below finds alpha at
  // x * 4 + 3.
  SDL_Surface* page = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->w, font.scaleW);
  EXPECT_EQ(page->h, font.scaleH);

  for (const auto& [id, g] : font.glyphs) {
    SCOPED_TRACE("character " + std::to_string(id));
    EXPECT_EQ(g.page, 0);
    EXPECT_GT(g.xadvance, 0);
    if (c.blanks.count(id)) continue;
    // Fatal from here on, because the scan below reads pixels at these coordinates.
    ASSERT_GT(g.width, 0);
    ASSERT_GT(g.height, 0);
    ASSERT_GE(g.x, 0);
    ASSERT_GE(g.y, 0);
    ASSERT_LE(g.x + g.width, font.scaleW);
    ASSERT_LE(g.y + g.height, font.scaleH);
    int inked = 0;
    for (int y = g.y; y < g.y + g.height; ++y) {
      // The pitch is in bytes and may exceed width * 4, so rows are stepped on a byte pointer.
      const auto* row = static_cast<const Uint8*>(page->pixels) + y * page->pitch;
      for (int x = g.x; x < g.x + g.width; ++x) inked += row[x * 4 + 3] > 128;
    }
    EXPECT_GT(inked, 0) << "the glyph's box on the page is empty";
  }
  SDL_FreeSurface(page);
}

INSTANTIATE_TEST_SUITE_P(Fonts, BakedFont,
                         ::testing::Values(FontCase{"FONT1", displaySet(), {' '}},
                                           FontCase{"FONT2", displaySet(), {' '}},
                                           FontCase{"ui", printableLatin1(), {' ', 160}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The game moves these characters down by fixed amounts when it sets a text;
// the fonts are baked to expect exactly those amounts.
struct NudgeCase {
  const char* font;
  // Added to yoffset, so a positive value moves a character down and a negative one up. The table
  // fills them in this order: FONT1 has colon 10, period 20, apostrophe -4.
  int colon, period, apostrophe;
};

void PrintTo(const NudgeCase& c, std::ostream* os) { *os << c.font; }

class NudgedGlyphs : public ::testing::TestWithParam<NudgeCase> {};

TEST_P(NudgedGlyphs, LineUpWithTheCapitalsOnceNudged) {
  const NudgeCase& c = GetParam();
  testfont::Font font;
  std::string error;
  ASSERT_TRUE(testfont::readFont(fontDir() + c.font + ".fnt", font, error)) << error;
  const auto& h = font.glyphs.at('H');
  int capTop = h.yoffset + font.padding;
  // A glyph's box includes the padding, so it is taken off to reach the ink. With yoffset 2,
  // height 30 and padding 4 the capitals run from 6 to 28.
  int baseline = h.yoffset + h.height - font.padding;
  auto bottom = [&](int id, int nudge) {
    const auto& g = font.glyphs.at(id);
    return g.yoffset + nudge + g.height - font.padding;
  };
  EXPECT_NEAR(bottom('.', c.period), baseline, 1);
  EXPECT_NEAR(bottom(':', c.colon), baseline, 1);
  EXPECT_NEAR(font.glyphs.at('\'').yoffset + c.apostrophe + font.padding, capTop, 1);
}

INSTANTIATE_TEST_SUITE_P(Fonts, NudgedGlyphs,
                         ::testing::Values(NudgeCase{"FONT1", 10, 20, -4},
                                           NudgeCase{"FONT2", 4, 15, -4}),
                         [](const auto& info) { return std::string(info.param.font); });

}  // namespace
