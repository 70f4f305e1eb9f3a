// Drawn texts: glyphs land where they are laid out, the marquee cuts its line to the window
// also when turned, and animations move the glyphs without changing the layout.
#include <SDL_image.h>

#include "engine/core/quiet_warnings.h"
#include "tiny_font.h"

namespace {
// The frame as drawn now, read back from a PNG.
struct Frame {
  SDL_Surface* s = nullptr;
  explicit Frame(const std::string& path) {
    nv::app::renderPng(path);
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (raw) s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
  }
  ~Frame() { SDL_FreeSurface(s); }
  bool lit(int x, int y) const {
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return false;
    uint32_t p = static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
    return ((p >> 16) & 0xFF) > 128;
  }
  // The box of lit pixels; false when none is lit.
  bool litBox(int& x0, int& y0, int& x1, int& y1) const {
    x0 = y0 = 1 << 30;
    x1 = y1 = -1;
    for (int y = 0; s && y < s->h; ++y)
      for (int x = 0; x < s->w; ++x)
        if (lit(x, y)) {
          x0 = std::min(x0, x);
          y0 = std::min(y0, y);
          x1 = std::max(x1, x);
          y1 = std::max(y1, y);
        }
    return x1 >= 0;
  }
};
}  // namespace

TEST_F(TextTest, GlyphsAreDrawnWhereTheyAreLaidOut) {
  ASSERT_TRUE(registerTiny("tiny"));
  nv::display::setBackground(0, 0, 0);
  auto t = nv::bmtext::newText(
      {.font = "tiny", .text = "A B", .x = 100, .y = 100, .originX = 0, .originY = 0});
  t->xScale = t->yScale = 4;
  Frame f(dir_.file("a.png"));
  ASSERT_TRUE(f.s);
  EXPECT_TRUE(f.lit(100 + 4 * 6, 100 + 4 * 12));    // inside A's box (x 1..11, y 2..22)
  EXPECT_FALSE(f.lit(100 + 4 * 14, 100 + 4 * 12));  // the blank
  EXPECT_TRUE(f.lit(100 + 4 * 20, 100 + 4 * 12));   // B at pen 17
  EXPECT_FALSE(f.lit(100 + 2, 100 + 2));            // left of A's offset, above its top
}

// Naming the frames ("m" + number) raises g++ 12's false string overlap.
NV_QUIET_STRING_RESTRICT_BEGIN
TEST_F(TextTest, TurnedMarqueeIsCutToItsWindow) {
  ASSERT_TRUE(registerTiny("tiny"));
  nv::display::setBackground(0, 0, 0);
  auto t = nv::bmtext::newText({.font = "tiny", .text = "ABABABABAB ", .x = 640, .y = 400});
  t->xScale = t->yScale = 2;
  t->rotation = 90;
  t->startMarquee({.visibleChars = 4, .speed = 3});
  const double window = t->width * 2;  // on screen, along y
  for (int shot = 0; shot < 3; ++shot) {
    run(150);
    Frame f(dir_.file("m" + std::to_string(shot) + ".png"));
    int x0, y0, x1, y1;
    ASSERT_TRUE(f.litBox(x0, y0, x1, y1));
    EXPECT_GE(y0, 400 - 1);  // the window starts at the position and runs down the turned line
    EXPECT_LE(y1, 400 + window + 1);
    EXPECT_GE(x0, 640 - kTinyLineHeight - 1);
    EXPECT_LE(x1, 640 + kTinyLineHeight + 1);
  }
}
NV_QUIET_STRING_RESTRICT_END

TEST_F(TextTest, AnimationMovesGlyphsAndComposesWithTheTextsTransform) {
  ASSERT_TRUE(registerTiny("tiny"));
  nv::display::setBackground(0, 0, 0);
  auto t = nv::bmtext::newText({.font = "tiny", .text = "AB", .x = 300, .y = 300});
  t->xScale = t->yScale = 3;
  int rx0, ry0, rx1, ry1;
  {
    Frame rest(dir_.file("rest.png"));
    ASSERT_TRUE(rest.litBox(rx0, ry0, rx1, ry1));
  }
  t->animate({.perCharacter = true, .frequency = 300, .yRange = 6});
  bool moved = false;
  for (int i = 0; i < 6 && !moved; ++i) {
    run(70);
    Frame f(dir_.file("w.png"));
    int x0, y0, x1, y1;
    ASSERT_TRUE(f.litBox(x0, y0, x1, y1));
    moved = y0 != ry0 || y1 != ry1;
    EXPECT_LE(std::abs(y0 - ry0), 3 * 6 + 1);  // the swing is scaled with the text
  }
  EXPECT_TRUE(moved);
  EXPECT_DOUBLE_EQ(t->width, 22);
  t->stopAnimation();
  Frame after(dir_.file("after.png"));
  int x0, y0, x1, y1;
  ASSERT_TRUE(after.litBox(x0, y0, x1, y1));
  EXPECT_EQ(std::make_tuple(x0, y0, x1, y1), std::make_tuple(rx0, ry0, rx1, ry1));
}
