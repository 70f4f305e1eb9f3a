// Text layout: widths with spacing and blanks, per-glyph offsets, wrapping with centred lines,
// characters outside the set, UTF-8 input and setText.
#include "tiny_font.h"

using nv::bmtext::GlyphQuad;

namespace {
struct WidthCase {
  const char* text;
  double spacing;
  double blankWidth;
  double width;
};
}  // namespace

TEST_F(TextTest, WidthIsTheAdvancesWithSpacingBetweenCharacters) {
  const WidthCase cases[] = {
      {"A", 0, 0, 12},
      {"AB", 0, 0, 22},
      {"AB", -5, 0, 17},                    // spacing only between characters
      {"A B", 0, 0, 12 + kTinySpace + 10},  // the file's own space
      {"A B", 0, 7, 29},                    // the font's blank width
      {"A B", -2, 7, 29 - 4},
      {"AB  ", 0, 7, 36},  // trailing blanks are laid out (the marquee needs them)
      {"", 0, 0, 0},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(registerTiny("w", "", c.blankWidth));
    auto t = text(c.text, c.spacing, 0, "w");
    EXPECT_DOUBLE_EQ(t->width, c.width) << '"' << c.text << "\" spacing " << c.spacing;
    EXPECT_DOUBLE_EQ(t->height, kTinyLineHeight);
  }
}

TEST_F(TextTest, GlyphsSitAtTheirPenWithTheirOwnAndTheGamesOffsets) {
  ASSERT_TRUE(registerTiny("tiny"));
  nv::bmtext::setCharYOffset("tiny", ":", 3);
  auto t = text("A:B", -5);
  const auto& g = t->glyphs();
  ASSERT_EQ(g.size(), 3u);
  EXPECT_DOUBLE_EQ(g[0].x0, 1);  // A's xoffset
  EXPECT_DOUBLE_EQ(g[0].y0, 2);
  EXPECT_DOUBLE_EQ(g[1].x0, 7);   // 12 - 5
  EXPECT_DOUBLE_EQ(g[1].y0, 13);  // its own 10, pushed down 3 more
  EXPECT_DOUBLE_EQ(g[2].x0, 8);   // 7 + 6 - 5
  EXPECT_DOUBLE_EQ(t->width, 12 + 6 + 10 - 10);
  // Negative offsets lift a glyph.
  nv::bmtext::setCharYOffset("tiny", "B", -4);
  t->setText("B");
  EXPECT_DOUBLE_EQ(t->glyphs()[0].y0, -2);
}

TEST_F(TextTest, WrappedLinesBreakAtBlanksAndAreCentred) {
  ASSERT_TRUE(registerTiny("tiny", "", 7));
  // "ABAB" is 44 wide; another " A" would make 63 > 50, so "A AB" (41) goes on line two.
  auto t = text("ABAB A AB", 0, 50);
  EXPECT_EQ(t->lineCount(), 2);
  EXPECT_DOUBLE_EQ(t->width, 44);
  EXPECT_DOUBLE_EQ(t->height, 2 * kTinyLineHeight);
  const auto& g = t->glyphs();
  ASSERT_EQ(g.size(), 7u);
  EXPECT_EQ(g[4].line, 1);
  EXPECT_DOUBLE_EQ(g[4].x0, (44 - 41) / 2.0 + 1);
  EXPECT_DOUBLE_EQ(g[4].y0, kTinyLineHeight + 2);
  EXPECT_DOUBLE_EQ(g[6].x0, 1.5 + 12 + 7 + 12 + 0);

  // Left and right alignment place the short line at either end.
  auto left = nv::bmtext::newText(
      {.font = "tiny", .text = "ABAB A AB", .wrapWidth = 50, .align = nv::bmtext::LineAlign::Left});
  EXPECT_DOUBLE_EQ(left->glyphs()[4].x0, 1);
  auto right = nv::bmtext::newText({.font = "tiny",
                                    .text = "ABAB A AB",
                                    .wrapWidth = 50,
                                    .align = nv::bmtext::LineAlign::Right});
  EXPECT_DOUBLE_EQ(right->glyphs()[4].x0, 3 + 1);
}

// A word wider than the wrap width (a file's path) breaks inside itself, after a "/" when that
// leaves the line at least half full, and loses no character.
TEST_F(TextTest, WordsWiderThanTheWrapBreakInsideThemselves) {
  ASSERT_TRUE(registerTiny("tiny", "", 7));
  struct Case {
    const char* text;
    double wrap;
    int lines;
    double width;
  };
  const Case cases[] = {
      {"ABABABAB", 30, 4, 22},    // AB|AB|AB|AB
      {"A/BAB", 40, 2, 32},       // A/|BAB: after the slash
      {"/ABABAB", 40, 3, 34},     // /AB|ABA|B: the slash too near the start of the line
      {"A ABABABAB", 30, 5, 22},  // A|AB|AB|AB|AB: the blank first, then inside the word
      {"AA", 5, 2, 12},           // one glyph wider than the wrap stays alone on its line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto t = text(c.text, 0, c.wrap);
    EXPECT_EQ(t->lineCount(), c.lines);
    EXPECT_DOUBLE_EQ(t->width, c.width);
    EXPECT_DOUBLE_EQ(t->height, c.lines * kTinyLineHeight);
    size_t letters = 0;
    for (const char* p = c.text; *p; ++p) letters += *p != ' ';
    ASSERT_EQ(t->glyphs().size(), letters);
    int line = 0;
    for (const auto& g : t->glyphs()) {
      EXPECT_GE(g.line, line) << "glyphs keep their order";
      line = g.line;
      EXPECT_GE(g.x0, -1e-9);
      EXPECT_LE(g.x1, t->width + 1e-9) << "a glyph inside the text's width";
    }
  }
}

TEST_F(TextTest, WrappingHonoursNewlines) {
  ASSERT_TRUE(registerTiny("tiny", "", 7));
  auto lines = text("A\nAB\n\nB");
  EXPECT_EQ(lines->lineCount(), 4);
  EXPECT_DOUBLE_EQ(lines->width, 22);
  EXPECT_EQ(lines->glyphs().back().line, 3);
  EXPECT_DOUBLE_EQ(lines->height, 4 * kTinyLineHeight);
}

TEST_F(TextTest, CharactersOutsideTheSetAreSkipped) {
  ASSERT_TRUE(registerTiny("tiny", "AB:"));  // C is in the file but not in the set
  const char* cases[] = {"ACB",
                         "A\xE2\x82\xAC"
                         "B",
                         "AzB",
                         "A\x01"
                         "B",
                         "A\xF0\x9F\x9A\x80"
                         "B"};
  for (const char* s : cases) {
    auto t = text(s);
    EXPECT_EQ(t->glyphs().size(), 2u) << s;
    EXPECT_DOUBLE_EQ(t->width, 22) << s;
  }
  EXPECT_TRUE(text("CCC")->glyphs().empty());
}

TEST_F(TextTest, Utf8BecomesLatin1) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"ABC", "ABC"},
      {"\xC3\x84\xC3\x96\xC3\x9C", "\xC4\xD6\xDC"},  // Ä Ö Ü
      {"\xE2\x82\xAC", ""},                          // euro sign: beyond Latin-1
      {"\xC4"
       "B",
       "\xC4"
       "B"},               // already Latin-1
      {"A\xC3", "A\xC3"},  // cut-off sequence
  };
  std::string out;
  for (const auto& c : cases) {
    nv::bmtext::utf8ToLatin1(c.in, out);
    EXPECT_EQ(out, c.out) << c.in;
  }
  ASSERT_TRUE(registerTiny("tiny"));
  auto t = text("A\xC3\x84");
  ASSERT_EQ(t->glyphs().size(), 2u);
  EXPECT_DOUBLE_EQ(t->glyphs()[1].y0, -2);  // the Ä glyph
}

TEST_F(TextTest, SetTextKeepsPlaceLookAndParent) {
  ASSERT_TRUE(registerTiny("tiny"));
  auto group = nv::display::newGroup();
  auto t = nv::bmtext::newText(
      {.font = "tiny", .text = "A", .x = 30, .y = 40, .originX = 0, .parent = group.get()});
  t->xScale = 0.7;
  t->alpha = 0.5;
  t->animate({.frequency = 300, .xScaleRange = 0.1});
  t->setText("AB");
  EXPECT_EQ(t->text(), "AB");
  EXPECT_DOUBLE_EQ(t->width, 22);
  EXPECT_DOUBLE_EQ(t->x, 30);
  EXPECT_DOUBLE_EQ(t->y, 40);
  EXPECT_DOUBLE_EQ(t->anchorX, 0);
  EXPECT_DOUBLE_EQ(t->xScale, 0.7);
  EXPECT_DOUBLE_EQ(t->alpha, 0.5);
  EXPECT_EQ(t->parent(), group.get());
  EXPECT_TRUE(t->isAnimating());
  t->setText("");
  EXPECT_TRUE(t->glyphs().empty());
  EXPECT_DOUBLE_EQ(t->width, 0);
}

TEST_F(TextTest, FontsMayBeRegisteredAgainAndMissingOnesShowNothing) {
  ASSERT_TRUE(registerTiny("tiny", "", 7));
  auto before = text("A B");
  ASSERT_TRUE(registerTiny("tiny", "", 20));
  EXPECT_DOUBLE_EQ(before->width, 29);  // made with the first registration
  EXPECT_DOUBLE_EQ(text("A B")->width, 42);

  EXPECT_FALSE(nv::bmtext::registerFont({.name = "gone", .glyphFile = dir_.file("none.fnt")}));
  auto blank = text("AB", 0, 0, "gone");
  ASSERT_TRUE(blank);
  EXPECT_TRUE(blank->glyphs().empty());
  blank->setText("ABC");
  nv::app::stepFrame();
  EXPECT_TRUE(nv::app::renderPng(dir_.file("blank.png")));
  nv::bmtext::setCharYOffset("gone", ":", 4);  // harmless
}

TEST_F(TextTest, OriginAndSizeGiveTheTextsBounds) {
  ASSERT_TRUE(registerTiny("tiny"));
  auto t = nv::bmtext::newText({.font = "tiny", .text = "AB", .x = 100, .y = 50, .originX = 1});
  t->xScale = t->yScale = 2;
  double x0, y0, x1, y1;
  t->contentBounds(x0, y0, x1, y1);
  EXPECT_DOUBLE_EQ(x1, 100);
  EXPECT_DOUBLE_EQ(x0, 100 - 44);
  EXPECT_DOUBLE_EQ(y0, 50 - kTinyLineHeight);
  EXPECT_DOUBLE_EQ(y1, 50 + kTinyLineHeight);
}
