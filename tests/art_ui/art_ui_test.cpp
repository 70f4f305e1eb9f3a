// Baked UI images: every file the game loads outside the levels is present at its size,
// tinted textures are grey, soft textures fade out before their edges, and the four sprite
// sheets match their frame tables.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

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

struct Frame {
  int x, y, w, h;
  bool trimmed;
  // Where the trimmed part sits in the full frame; 0 when untrimmed. Droid frame 1 is 128 by 88 at
  // offset (6, 7), so it covers x 6 to 134 and y 7 to 95 of a 144 by 100 frame.
  int sx, sy;
};

// What the game's sheet table relies on: frame count, sheet and full-frame sizes, the frame
// size ranges and the rows it quotes exactly.
struct ExpectedSheet {
  const char* file;
  std::size_t count;
  int sheetW, sheetH, frameW, frameH;
  // Limits for the rectangle cut from the sheet, checked on each frame, not just the quoted ones.
  int minW, maxW, minH, maxH;
  std::vector<std::pair<std::size_t, Frame>> quoted;  // 1-based frame number, frame
};

// The bare numbers follow the struct's order. For energy.png: 5 frames, a 320 by 44 sheet, 64 by
// 64 full frames, widths 60 to 62 and heights 38 to 40.
const ExpectedSheet kSheets[] = {
    {"droid.png",
     18,
     1172,
     196,
     144,
     100,
     128,
     128,
     82,
     98,
     {{1, {392, 102, 128, 88, true, 6, 7}}, {18, {2, 102, 128, 88, true, 6, 7}}}},
    {"energy.png",
     5,
     320,
     44,
     64,
     64,
     60,
     62,
     38,
     40,
     {{1, {2, 2, 62, 40, true, 0, 12}}, {5, {128, 2, 62, 38, true, 0, 14}}}},
    {"gem.png",
     20,
     1978,
     366,
     196,
     183,
     194,
     196,
     175,
     183,
     {{1, {1190, 2, 196, 181, true, 0, 0}}, {18, {2, 2, 196, 183, false, 0, 0}}}},
    {"tail.png",
     13,
     1464,
     44,
     128,
     46,
     106,
     116,
     40,
     40,
     {{1, {352, 2, 112, 40, true, 8, 5}}, {10, {2, 2, 116, 40, true, 4, 5}}}},
};

// GoogleTest finds this by argument-dependent lookup and prints the file name for a parameter
// instead of its bytes.
void PrintTo(const ExpectedSheet& s, std::ostream* os) { *os << s.file; }

// Found relative to this source file, so NV_DATA_DIR does not affect it. The check is an EXPECT
// because ASSERT cannot be used in a function that returns a value; parse throws on invalid JSON,
// which also fails the test.
nlohmann::json loadSheetsJson() {
  fs::path path = fs::path(__FILE__).parent_path() / "../../assets/ui_art/sheets.json";
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  return nlohmann::json::parse(in);
}

class SpriteSheets : public ::testing::TestWithParam<ExpectedSheet> {};

TEST_P(SpriteSheets, FrameTableMatchesTheImage) {
  const ExpectedSheet& expected = GetParam();
  const nlohmann::json doc = loadSheetsJson();
  // Stays null unless an entry with the expected file name turns up, which the assertion after the
  // loop relies on.
  nlohmann::json sheet;
  for (const auto& s : doc.at("sheets"))
    if (s.at("file").get<std::string>() == expected.file) sheet = s;
  ASSERT_FALSE(sheet.is_null()) << expected.file << " missing from sheets.json";

  EXPECT_EQ(sheet.at("sheetWidth"), expected.sheetW);
  EXPECT_EQ(sheet.at("sheetHeight"), expected.sheetH);
  EXPECT_EQ(sheet.at("frameWidth"), expected.frameW);
  EXPECT_EQ(sheet.at("frameHeight"), expected.frameH);
  EXPECT_EQ(sheet.at("count"), expected.count);
  std::vector<Frame> frames;
  for (const auto& f : sheet.at("frames")) {
    // The presence of sourceX marks a frame as trimmed, and sourceY is then required: at() throws
    // on a missing key.
    bool t = f.contains("sourceX");
    frames.push_back({f.at("x"), f.at("y"), f.at("w"), f.at("h"), t,
                      t ? f.at("sourceX").get<int>() : 0, t ? f.at("sourceY").get<int>() : 0});
  }
  // Must stop the test on a mismatch, because the quoted frame numbers index this vector next.
  ASSERT_EQ(frames.size(), expected.count);

  for (const auto& [n, want] : expected.quoted) {
    SCOPED_TRACE("frame " + std::to_string(n));
    const Frame& f = frames[n - 1];
    EXPECT_EQ(f.x, want.x);
    EXPECT_EQ(f.y, want.y);
    EXPECT_EQ(f.w, want.w);
    EXPECT_EQ(f.h, want.h);
    EXPECT_EQ(f.trimmed, want.trimmed);
    // Untrimmed frames carry only filler zeros as offsets, so there is nothing to compare.
    if (want.trimmed) {
      EXPECT_EQ(f.sx, want.sx);
      EXPECT_EQ(f.sy, want.sy);
    }
  }

  SurfacePtr img = loadRgba(expected.file);
  ASSERT_TRUE(img);
  ASSERT_EQ(img->w, expected.sheetW);
  ASSERT_EQ(img->h, expected.sheetH);
  // One cell per sheet pixel, row by row: -1 while unclaimed, otherwise the zero-based index of
  // the frame that covers it. It serves both the overlap check and the final scan for stray
  // pixels.
  std::vector<int> owner(std::size_t(img->w) * img->h, -1);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const Frame& f = frames[i];
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    EXPECT_GE(f.w, expected.minW);
    EXPECT_LE(f.w, expected.maxW);
    EXPECT_GE(f.h, expected.minH);
    EXPECT_LE(f.h, expected.maxH);
    // Inside the sheet, and a trimmed part fits inside its full frame.
    ASSERT_TRUE(f.x >= 0 && f.y >= 0 && f.x + f.w <= img->w && f.y + f.h <= img->h);
    if (f.trimmed) {
      // Energy frame 5 fits: 0 + 62 is within 64 across, and 14 + 38 = 52 is within 64 down.
      EXPECT_LE(f.sx + f.w, expected.frameW);
      EXPECT_LE(f.sy + f.h, expected.frameH);
    } else {
      EXPECT_EQ(f.w, expected.frameW);
      EXPECT_EQ(f.h, expected.frameH);
    }
    // Counts pixels with alpha above 40; more than an eighth of the frame must qualify. A 128 by
    // 88 frame has 11,264 pixels, so it needs at least 1,409.
    int visible = 0;
    for (int y = f.y; y < f.y + f.h; ++y)
      for (int x = f.x; x < f.x + f.w; ++x) {
        int& o = owner[std::size_t(y) * img->w + x];
        EXPECT_EQ(o, -1) << "frames " << o + 1 << " and " << i + 1 << " overlap at " << x << ","
                         << y;
        // Stops at the first shared pixel, since an overlapping area would otherwise report a
        // failure for each of its pixels.
        if (o != -1) return;
        o = int(i);
        visible += pixel(img.get(), x, y).a > 40;
      }
    // A frame cut from the wrong place would be (nearly) empty.
    EXPECT_GT(visible, f.w * f.h / 8);
  }
  // Nothing is drawn outside the frames, where no sprite would ever show it.
  int stray = 0;
  // Stricter than the count above: outside the frames, any alpha over 0 is stray.
  for (int y = 0; y < img->h; ++y)
    for (int x = 0; x < img->w; ++x)
      if (owner[std::size_t(y) * img->w + x] == -1 && pixel(img.get(), x, y).a > 0) ++stray;
  EXPECT_EQ(stray, 0);
}

INSTANTIATE_TEST_SUITE_P(UiImages, SpriteSheets, ::testing::ValuesIn(kSheets),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the extension is cut: "droid.png" becomes "droid".
                           std::string n = info.param.file;
                           return n.substr(0, n.find('.'));
                         });

// The still images stand in for the animations at exactly the same on-screen size.
TEST(UiImages, StillsMatchTheirSheetsFullFrame) {
  for (const ExpectedSheet& expected : kSheets) {
    std::string file = expected.file;
    if (file == "tail.png") continue;  // the flame has no still
    // The still's name is derived from the sheet's: "droid.png" gives "droid2.png", which must be
    // 144 by 100. A sheet added to kSheets therefore needs such a still or an exception like the
    // one above.
    std::string still = file.substr(0, file.find('.')) + "2.png";
    SCOPED_TRACE(still);
    SurfacePtr s = loadRgba(still);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, expected.frameW);
    EXPECT_EQ(s->h, expected.frameH);
  }
}

}  // namespace
