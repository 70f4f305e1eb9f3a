// The sprite-sheet descriptions: counts, sizes, the frames the game's layout fixes, the
// invariants, agreement with the frame list the sheet images are baked from, and how a trimmed
// frame shows.
#include "game/effects/sheets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/display/display.h"
#include "fixture.h"
#include "support/require.h"
#include "support/temp_dir.h"

namespace {

struct Row {
  int frame;  // 1-based
  nv::SheetFrame f;
};
struct SheetCase {
  const char* name;
  const nv::SheetFrames& (*get)();
  size_t frames;
  int sheetW, sheetH, shownW, shownH;
  std::vector<Row> rows;
};
void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.name; }

std::vector<SheetCase> cases() {
  return {
      {"droid",
       game::droid::getSheet,
       18,
       1172,
       196,
       144,
       100,
       {{1, {392, 102, 128, 88, 6, 7, 144, 100}}, {18, {2, 102, 128, 88, 6, 7, 144, 100}}}},
      {"energy",
       game::energy::getSheet,
       5,
       320,
       44,
       64,
       64,
       {{1, {2, 2, 62, 40, 0, 12, 64, 64}}, {5, {128, 2, 62, 38, 0, 14, 64, 64}}}},
      {"gem",
       game::gem::getSheet,
       20,
       1978,
       366,
       196,
       183,
       {{1, {1190, 2, 196, 181, 0, 0, 196, 183}}, {18, {2, 2, 196, 183}}}},
      {"tail",
       game::tail::getSheet,
       13,
       1464,
       44,
       128,
       46,
       {{1, {352, 2, 112, 40, 8, 5, 128, 46}}, {10, {2, 2, 116, 40, 4, 5, 128, 46}}}},
  };
}

class Sheets : public ::testing::TestWithParam<SheetCase> {};

TEST_P(Sheets, CountsSizesAndFixedFrames) {
  const SheetCase c = GetParam();
  const nv::SheetFrames& s = c.get();
  ASSERT_EQ(s.frames.size(), c.frames);
  EXPECT_EQ(s.sheetContentWidth, c.sheetW);
  EXPECT_EQ(s.sheetContentHeight, c.sheetH);
  for (const Row& r : c.rows) {
    const nv::SheetFrame& f = s.frames[r.frame - 1];
    EXPECT_EQ(f.x, r.f.x) << "frame " << r.frame;
    EXPECT_EQ(f.y, r.f.y) << "frame " << r.frame;
    EXPECT_EQ(f.w, r.f.w) << "frame " << r.frame;
    EXPECT_EQ(f.h, r.f.h) << "frame " << r.frame;
    EXPECT_EQ(f.trimmed(), r.f.trimmed()) << "frame " << r.frame;
    EXPECT_EQ(f.sourceX, r.f.sourceX) << "frame " << r.frame;
    EXPECT_EQ(f.sourceY, r.f.sourceY) << "frame " << r.frame;
  }
}

TEST_P(Sheets, EveryFrameLiesInsideItsSheetAndShowsAtOneSize) {
  const SheetCase c = GetParam();
  for (const nv::SheetFrame& f : c.get().frames) {
    EXPECT_GE(f.x, 0);
    EXPECT_GE(f.y, 0);
    EXPECT_LE(f.x + f.w, c.sheetW);
    EXPECT_LE(f.y + f.h, c.sheetH);
    if (f.trimmed()) {
      EXPECT_LE(f.sourceX + f.w, f.sourceWidth);
      EXPECT_LE(f.sourceY + f.h, f.sourceHeight);
    }
    EXPECT_EQ(f.shownWidth(), c.shownW);
    EXPECT_EQ(f.shownHeight(), c.shownH);
  }
}

TEST_P(Sheets, MatchTheFrameListTheImagesAreBakedFrom) {
  const SheetCase c = GetParam();
  std::filesystem::path path =
      std::filesystem::path(__FILE__).parent_path() / "../../assets/ui_art/sheets.json";
  std::ifstream in(path);
  NV_SKIP_UNLESS(in, "no " << path);
  nlohmann::json all = nlohmann::json::parse(in);
  const nlohmann::json* sheet = nullptr;
  for (const auto& s : all["sheets"])
    if (s["file"] == std::string(c.name) + ".png") sheet = &s;
  ASSERT_NE(sheet, nullptr) << c.name;
  const auto& frames = (*sheet)["frames"];
  ASSERT_EQ(frames.size(), c.get().frames.size());
  for (size_t i = 0; i < frames.size(); ++i) {
    const nv::SheetFrame& f = c.get().frames[i];
    EXPECT_EQ(frames[i]["x"], f.x) << c.name << " frame " << i + 1;
    EXPECT_EQ(frames[i]["y"], f.y) << c.name << " frame " << i + 1;
    EXPECT_EQ(frames[i]["w"], f.w) << c.name << " frame " << i + 1;
    EXPECT_EQ(frames[i]["h"], f.h) << c.name << " frame " << i + 1;
    EXPECT_EQ(frames[i].contains("sourceX"), f.trimmed()) << c.name << " frame " << i + 1;
    if (f.trimmed()) {
      EXPECT_EQ(frames[i]["sourceX"], f.sourceX) << c.name << " frame " << i + 1;
      EXPECT_EQ(frames[i]["sourceY"], f.sourceY) << c.name << " frame " << i + 1;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(All, Sheets, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<SheetCase>& i) {
                           return std::string(i.param.name);
                         });

// Sprites made from the sheets show every frame at the untrimmed size.
class SheetSprites : public etest::Effects {};

TEST_F(SheetSprites, GemFrameWithoutTrimShowsAtTheSameSizeAsItsNeighbours) {
  auto sheet = nv::display::newImageSheet("Images/gem.png", game::gem::getSheet());
  auto sprite = nv::display::newSprite(nullptr, sheet, {{"gem", 1, 20, 1000, 0}});
  for (int frame : {17, 18, 19}) {
    sprite->setFrame(frame);
    EXPECT_EQ(sprite->width, 196);
    EXPECT_EQ(sprite->height, 183);
  }
  nv::remove(sprite);
}

TEST_F(SheetSprites, TrimmedTailFrameLeavesItsMarginsClear) {
  // Frame 5 of the tail: 106 x 40 at source offset (14, 5) of a 128 x 46 frame.
  const nv::SheetFrame& f = game::tail::getSheet().frames[4];
  ASSERT_EQ(f.w, 106);
  EXPECT_EQ(f.sourceX, 14);
  EXPECT_EQ(f.sourceY, 5);
  EXPECT_EQ(f.sourceWidth - f.sourceX - f.w, 8) << "right margin";
  EXPECT_EQ(f.sourceHeight - f.sourceY - f.h, 1) << "bottom margin";
  auto sheet = nv::display::newImageSheet("Images/tail.png", game::tail::getSheet());
  auto sprite = nv::display::newSprite(nullptr, sheet, {{"tail", 1, 13, 1000, 0}});
  EXPECT_EQ(sprite->width, 128);
  EXPECT_EQ(sprite->height, 46);
  nv::remove(sprite);
}

// Reads one pixel's red channel from a PNG.
int redAt(const std::string& png, int x, int y) {
  SDL_Surface* raw = IMG_Load(png.c_str());
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  Uint32 v = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
  SDL_FreeSurface(s);
  SDL_FreeSurface(raw);
  return int((v >> 16) & 255);
}

TEST_F(SheetSprites, TrimmedFrameDrawsItsPixelsAtTheSourceOffset) {
  // An all-white sheet of the tail's size: what shows is exactly the frame's rectangle.
  auto tmp = scratchFile("");
  std::string sheetPng = (tmp / "nv_white_tail.png").string();
  SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 1464, 44, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(white, nullptr, 0xffffffff);
  IMG_SavePNG(white, sheetPng.c_str());
  SDL_FreeSurface(white);
  nv::display::setBackground(0, 0, 0);
  auto sheet = nv::display::newImageSheet(sheetPng, game::tail::getSheet());
  auto sprite = nv::display::newSprite(nullptr, sheet, {{"tail", 1, 13, 1000, 0}});
  sprite->x = 640;
  sprite->y = 400;
  sprite->setFrame(5);  // shown box: x 576..704, y 377..423
  std::string out = (tmp / "nv_trim_draw.png").string();
  ASSERT_TRUE(nv::app::renderPng(out));
  nv::remove(sprite);
  EXPECT_EQ(redAt(out, 589, 400), 0) << "14 clear units on the left";
  EXPECT_EQ(redAt(out, 591, 400), 255);
  EXPECT_EQ(redAt(out, 695, 400), 255);
  EXPECT_EQ(redAt(out, 697, 400), 0) << "8 clear units on the right";
  EXPECT_EQ(redAt(out, 640, 381), 0) << "5 clear units above";
  EXPECT_EQ(redAt(out, 640, 383), 255);
  EXPECT_EQ(redAt(out, 640, 421), 255);
  EXPECT_EQ(redAt(out, 640, 422), 0) << "1 clear unit below";
}

}  // namespace
