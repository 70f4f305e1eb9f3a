// Baked UI images: every file the game loads outside the levels is present at its size,
// tinted textures are grey, soft textures fade out before their edges, and the four sprite
// sheets match their frame tables.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "assets/ui_art/sheet_layout.h"
#include "support/sheet_facts.h"

namespace {

// Checks the baked UI images on disk against sizes and frame data written out here: image
// dimensions, neutral tint textures, faded borders, and the sprite sheets' frame tables from
// sheets.json. Each test loads its images through loadRgba, and the pixel checks read them with
// pixel, which depends on the byte layout that loadRgba converts to. kSheets drives both the
// per-sheet test and the check of the still images. The tests only read files and share no
// changing state, so they can run in any order.
struct ImageSize {
  const char* file;
  int width, height;
};

// Every non-level image with the size the game's layout expects.
const ImageSize kImages[] = {
    {"part1.png", 640, 700},
    {"part3.png", 900, 170},
    {"part2a.png", 380, 140},
    {"part2b.png", 380, 140},
    {"nutka.png", 110, 110},
    {"speaker.png", 110, 110},
    {"web_alpha.png", 120, 120},
    {"rate.png", 110, 110},
    {"go.png", 180, 180},
    {"back.png", 180, 180},
    {"window.png", 240, 170},
    {"left.png", 130, 150},
    {"right.png", 130, 150},
    {"freeapps.png", 150, 150},
    {"gp1.png", 110, 110},
    {"gp2.png", 110, 110},
    {"gp3.png", 110, 110},
    {"wpn.png", 220, 220},
    {"arm.png", 220, 220},
    {"dro.png", 220, 220},
    {"las.png", 220, 220},
    {"ok.png", 150, 150},
    {"dollar.png", 150, 150},
    {"arrow2.png", 130, 90},
    {"credits10k.png", 340, 170},
    {"credits50k.png", 340, 170},
    {"credits80k.png", 340, 170},
    {"gems5.png", 340, 170},
    {"gems15.png", 340, 170},
    {"gems25.png", 340, 170},
    {"bundle.png", 340, 170},
    {"lasbut.png", 150, 150},
    {"shoot_b.png", 170, 170},
    {"pause.png", 100, 100},
    {"droid2.png", 144, 100},
    {"energy2.png", 64, 64},
    {"gem2.png", 196, 183},
    {"shot.png", 48, 16},
    {"shot2.png", 24, 24},
    {"rocket.png", 52, 20},
    {"laser.png", 512, 32},
    {"enemyshot.png", 44, 16},
    {"enemyshot2.png", 28, 28},
    {"redlaser.png", 1024, 40},
    {"shipPart.png", 16, 32},
    {"fireball_medium.png", 128, 128},
    {"fireball_bright.png", 128, 128},
    {"flare.png", 128, 128},
    {"smoke1_light_dark.png", 128, 128},
    {"sparks1.png", 128, 128},
    {"rockPart.png", 32, 32},
    {"smoke_.png", 100, 100},
    {"spark.png", 8, 32},
    {"background_space2.jpg", 1280, 1280},
    {"stars1.png", 256, 256},
    {"stars3.png", 256, 256},
    {"starcloud.png", 256, 256},
    {"droid.png", 1172, 196},
    {"energy.png", 320, 44},
    {"gem.png", 1978, 366},
    {"tail.png", 1464, 44},
    {"window_icon.png", 128, 128},
};

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Loads an image from the data folder as 8-bit RGBA, or nothing.
SurfacePtr loadRgba(const std::string& file) {
  // The environment variable points the tests at another data folder; without it the path compiled
  // in as NV_TEST_DATA_DIR is used.
  const char* dir = std::getenv("NV_DATA_DIR");
  std::string path = std::string(dir ? dir : NV_TEST_DATA_DIR) + "/Images/" + file;
  SurfacePtr raw(IMG_Load(path.c_str()), SDL_FreeSurface);
  if (!raw) return SurfacePtr(nullptr, SDL_FreeSurface);
  // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order, which pixel relies on.
  // The conversion makes a new surface, so raw can be freed on return.
  return SurfacePtr(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0),
                    SDL_FreeSurface);
}

struct Rgba {
  int r, g, b, a;
};

// Rows are stepped by pitch, which can be larger than four bytes times the width. Coordinates are
// not checked, so x and y must lie inside the surface.
Rgba pixel(const SDL_Surface* s, int x, int y) {
  const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

TEST(UiImages, EveryImageExistsAtItsSize) {
  // Makes a row added to or dropped from the table show up until this number is changed with it.
  EXPECT_EQ(std::size(kImages), 62u);
  for (const ImageSize& img : kImages) {
    SCOPED_TRACE(img.file);
    SurfacePtr s = loadRgba(img.file);
    // A file that cannot be loaded ends the test, as there is no surface to measure; a wrong size
    // is reported and the loop goes on.
    ASSERT_TRUE(s) << IMG_GetError();
    EXPECT_EQ(s->w, img.width);
    EXPECT_EQ(s->h, img.height);
  }
}

// The effects multiply these by a colour, so any colour of their own would skew the tint.
TEST(UiImages, TintedTexturesAreGrey) {
  for (const char* file :
       {"sparks1.png", "spark.png", "stars1.png", "stars3.png", "starcloud.png"}) {
    SCOPED_TRACE(file);
    SurfacePtr s = loadRgba(file);
    ASSERT_TRUE(s);
    int coloured = 0, visible = 0;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        Rgba p = pixel(s.get(), x, y);
        // Nearly transparent pixels (alpha below 8 of 255) are left out, as their colour hardly
        // shows.
        if (p.a < 8) continue;
        ++visible;
        // Neighbouring channels may differ by up to 3: (100, 103, 106) passes as grey, (100, 104,
        // 104) counts as coloured.
        if (std::abs(p.r - p.g) > 3 || std::abs(p.g - p.b) > 3) ++coloured;
      }
    // Without this, a fully transparent image would pass with no coloured pixels.
    EXPECT_GT(visible, 0);
    EXPECT_EQ(coloured, 0);
  }
}

// Particles grow to many times their size; a visible border would show as a square.
TEST(UiImages, SoftTexturesFadeOutBeforeTheirBorder) {
  for (const char* file : {"fireball_medium.png", "fireball_bright.png", "flare.png",
                           "smoke1_light_dark.png", "smoke_.png", "sparks1.png", "stars1.png",
                           "stars3.png", "starcloud.png", "shot2.png", "enemyshot2.png"}) {
    SCOPED_TRACE(file);
    SurfacePtr s = loadRgba(file);
    ASSERT_TRUE(s);
    // The highest alpha on the outermost ring of pixels: the first loop covers the top and bottom
    // rows, the second the left and right columns. Corners are read twice, which does not change a
    // maximum.
    int worst = 0;
    for (int x = 0; x < s->w; ++x)
      worst = std::max({worst, pixel(s.get(), x, 0).a, pixel(s.get(), x, s->h - 1).a});
    for (int y = 0; y < s->h; ++y)
      worst = std::max({worst, pixel(s.get(), 0, y).a, pixel(s.get(), s->w - 1, y).a});
    EXPECT_LE(worst, 6);
  }
}

// ---- sprite sheets ----------------------------------------------------------------------

class SpriteSheets : public ::testing::TestWithParam<SheetFacts> {};

// The frame list, read as the baker reads it, against what the game's layout fixes and against
// the baked sheet image.
TEST_P(SpriteSheets, FrameTableMatchesTheImage) {
  const SheetFacts& expected = GetParam();
  const std::string file = std::string(expected.name) + ".png";
  std::string error;
  auto layouts = nv::art::loadSheetLayouts(sheetsJsonPath().string(), error);
  ASSERT_TRUE(layouts) << error;
  const nv::art::SheetLayout* sheet = nullptr;
  for (const auto& l : *layouts)
    if (l.file == file) sheet = &l;
  ASSERT_NE(sheet, nullptr) << file << " missing from sheets.json";

  EXPECT_EQ(sheet->sheetWidth, expected.sheetW);
  EXPECT_EQ(sheet->sheetHeight, expected.sheetH);
  EXPECT_EQ(sheet->frameWidth, expected.frameW);
  EXPECT_EQ(sheet->frameHeight, expected.frameH);
  const std::vector<nv::art::SheetFrame>& frames = sheet->frames;
  ASSERT_EQ(frames.size(), expected.count);

  for (const auto& [n, want] : expected.quoted) {
    SCOPED_TRACE("frame " + std::to_string(n));
    const nv::art::SheetFrame& f = frames[n - 1];
    EXPECT_EQ(f.x, want.x);
    EXPECT_EQ(f.y, want.y);
    EXPECT_EQ(f.w, want.w);
    EXPECT_EQ(f.h, want.h);
    EXPECT_EQ(f.trimmed, want.trimmed());
    if (want.trimmed()) {
      EXPECT_EQ(f.sourceX, want.sourceX);
      EXPECT_EQ(f.sourceY, want.sourceY);
    }
  }

  SurfacePtr img = loadRgba(file);
  ASSERT_TRUE(img);
  ASSERT_EQ(img->w, expected.sheetW);
  ASSERT_EQ(img->h, expected.sheetH);
  std::vector<int> owner(std::size_t(img->w) * img->h, -1);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const nv::art::SheetFrame& f = frames[i];
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    EXPECT_GE(f.w, expected.minW);
    EXPECT_LE(f.w, expected.maxW);
    EXPECT_GE(f.h, expected.minH);
    EXPECT_LE(f.h, expected.maxH);
    // Inside the sheet, and a trimmed part fits inside its full frame.
    ASSERT_TRUE(f.x >= 0 && f.y >= 0 && f.x + f.w <= img->w && f.y + f.h <= img->h);
    if (f.trimmed) {
      EXPECT_LE(f.sourceX + f.w, expected.frameW);
      EXPECT_LE(f.sourceY + f.h, expected.frameH);
    } else {
      EXPECT_EQ(f.w, expected.frameW);
      EXPECT_EQ(f.h, expected.frameH);
    }
    int visible = 0;
    for (int y = f.y; y < f.y + f.h; ++y)
      for (int x = f.x; x < f.x + f.w; ++x) {
        int& o = owner[std::size_t(y) * img->w + x];
        EXPECT_EQ(o, -1) << "frames " << o + 1 << " and " << i + 1 << " overlap at " << x << ","
                         << y;
        if (o != -1) return;
        o = int(i);
        visible += pixel(img.get(), x, y).a > 40;
      }
    // A frame cut from the wrong place would be (nearly) empty.
    EXPECT_GT(visible, f.w * f.h / 8);
  }
  // Nothing is drawn outside the frames, where no sprite would ever show it.
  int stray = 0;
  for (int y = 0; y < img->h; ++y)
    for (int x = 0; x < img->w; ++x)
      if (owner[std::size_t(y) * img->w + x] == -1 && pixel(img.get(), x, y).a > 0) ++stray;
  EXPECT_EQ(stray, 0);
}

INSTANTIATE_TEST_SUITE_P(UiImages, SpriteSheets, ::testing::ValuesIn(sheetFacts()),
                         [](const auto& info) { return std::string(info.param.name); });

// The still images stand in for the animations at exactly the same on-screen size.
TEST(UiImages, StillsMatchTheirSheetsFullFrame) {
  for (const SheetFacts& expected : sheetFacts()) {
    const std::string name = expected.name;
    if (name == "tail") continue;  // the flame has no still
    std::string still = name + "2.png";
    SCOPED_TRACE(still);
    SurfacePtr s = loadRgba(still);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, expected.frameW);
    EXPECT_EQ(s->h, expected.frameH);
  }
}

}  // namespace
