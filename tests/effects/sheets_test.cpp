// The sprite-sheet descriptions: counts, sizes, the frames the game's layout fixes, the
// invariants, agreement with the frame list the sheet images are baked from, and how a trimmed
// frame shows.
#include "game/effects/sheets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "assets/ui_art/sheet_layout.h"
#include "engine/display/display.h"
#include "fixture.h"
#include "support/require.h"
#include "support/sheet_facts.h"
#include "support/temp_dir.h"

namespace {

// The game's table of each sheet.
const nv::SheetFrames& gameSheet(const std::string& name) {
  if (name == "droid") return game::droid::getSheet();
  if (name == "energy") return game::energy::getSheet();
  if (name == "gem") return game::gem::getSheet();
  if (name == "tail") return game::tail::getSheet();
  // A sheet listed in sheetFacts() but not handled above fails with its name instead of being
  // compared with a wrong table.
  throw std::invalid_argument("no sheet " + name);
}

// Each test of this suite runs once for every entry of sheetFacts(), which holds the expected
// values separately from the game's tables.
class Sheets : public ::testing::TestWithParam<SheetFacts> {};

TEST_P(Sheets, CountsSizesAndFixedFrames) {
  const SheetFacts& c = GetParam();
  const nv::SheetFrames& s = gameSheet(c.name);
  // Has to stop the test on a mismatch, since the loop below indexes the frames by number.
  ASSERT_EQ(s.frames.size(), c.count);
  EXPECT_EQ(s.sheetContentWidth, c.sheetW);
  EXPECT_EQ(s.sheetContentHeight, c.sheetH);
  // Frame numbers count from 1, the vector from 0, hence n - 1.
  for (const auto& [n, want] : c.quoted) {
    const nv::SheetFrame& f = s.frames[n - 1];
    EXPECT_EQ(f.x, want.x) << "frame " << n;
    EXPECT_EQ(f.y, want.y) << "frame " << n;
    EXPECT_EQ(f.w, want.w) << "frame " << n;
    EXPECT_EQ(f.h, want.h) << "frame " << n;
    EXPECT_EQ(f.trimmed(), want.trimmed()) << "frame " << n;
    EXPECT_EQ(f.sourceX, want.sourceX) << "frame " << n;
    EXPECT_EQ(f.sourceY, want.sourceY) << "frame " << n;
  }
}

TEST_P(Sheets, EveryFrameLiesInsideItsSheetAndShowsAtOneSize) {
  const SheetFacts& c = GetParam();
  for (const nv::SheetFrame& f : gameSheet(c.name).frames) {
    EXPECT_GE(f.x, 0);
    EXPECT_GE(f.y, 0);
    // x + w is the first column past the frame, so it may equal the sheet's width; the same goes
    // for the height.
    EXPECT_LE(f.x + f.w, c.sheetW);
    EXPECT_LE(f.y + f.h, c.sheetH);
    // Only a trimmed frame has to fit, offset included, within its untrimmed size.
    if (f.trimmed()) {
      EXPECT_LE(f.sourceX + f.w, f.sourceWidth);
      EXPECT_LE(f.sourceY + f.h, f.sourceHeight);
    }
    // Holds for trimmed and whole frames alike, so an animation does not change size from one
    // frame to the next.
    EXPECT_EQ(f.shownWidth(), c.frameW);
    EXPECT_EQ(f.shownHeight(), c.frameH);
  }
}

// The game's tables are written from sheets.json at build time; read here as the baker reads it.
TEST_P(Sheets, MatchTheFrameListTheImagesAreBakedFrom) {
  const SheetFacts& c = GetParam();
  const std::filesystem::path path = sheetsJsonPath();
  // Without the JSON file there is nothing to compare with, so the case is skipped and not failed.
  NV_SKIP_UNLESS(std::filesystem::exists(path), "no " << path);
  std::string error;
  auto layouts = nv::art::loadSheetLayouts(path.string(), error);
  ASSERT_TRUE(layouts) << error;
  // Points into layouts, which therefore has to stay alive until the end of the test. Sheets are
  // matched by image name: "gem" looks for "gem.png".
  const nv::art::SheetLayout* sheet = nullptr;
  for (const auto& l : *layouts)
    if (l.file == std::string(c.name) + ".png") sheet = &l;
  ASSERT_NE(sheet, nullptr) << c.name;
  const nv::SheetFrames& game = gameSheet(c.name);
  EXPECT_EQ(game.sheetContentWidth, sheet->sheetWidth);
  EXPECT_EQ(game.sheetContentHeight, sheet->sheetHeight);
  // Equal counts make the one index below valid in both lists.
  ASSERT_EQ(sheet->frames.size(), game.frames.size());
  for (size_t i = 0; i < sheet->frames.size(); ++i) {
    const nv::art::SheetFrame& want = sheet->frames[i];
    const nv::SheetFrame& f = game.frames[i];
    EXPECT_EQ(want.x, f.x) << c.name << " frame " << i + 1;
    EXPECT_EQ(want.y, f.y) << c.name << " frame " << i + 1;
    EXPECT_EQ(want.w, f.w) << c.name << " frame " << i + 1;
    EXPECT_EQ(want.h, f.h) << c.name << " frame " << i + 1;
    EXPECT_EQ(want.trimmed, f.trimmed()) << c.name << " frame " << i + 1;
    // The frame list gives the untrimmed size once per sheet, while the game's table repeats it in
    // each trimmed frame, so every copy is checked.
    if (f.trimmed()) {
      EXPECT_EQ(want.sourceX, f.sourceX) << c.name << " frame " << i + 1;
      EXPECT_EQ(want.sourceY, f.sourceY) << c.name << " frame " << i + 1;
      EXPECT_EQ(sheet->frameWidth, f.sourceWidth) << c.name << " frame " << i + 1;
      EXPECT_EQ(sheet->frameHeight, f.sourceHeight) << c.name << " frame " << i + 1;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(All, Sheets, ::testing::ValuesIn(sheetFacts()),
                         [](const ::testing::TestParamInfo<SheetFacts>& i) {
                           // Becomes the end of the test's name, so it may hold only letters,
                           // digits and underscores.
                           return std::string(i.param.name);
                         });

// Sprites made from the sheets show every frame at the untrimmed size.
class SheetSprites : public etest::Effects {};

TEST_F(SheetSprites, GemFrameWithoutTrimShowsAtTheSameSizeAsItsNeighbours) {
  auto sheet = nv::display::newImageSheet("Images/gem.png", game::gem::getSheet());
  auto sprite = nv::display::newSprite(nullptr, sheet, {{"gem", 1, 20, 1000, 0}});
  // Steps through neighbouring frames on one sprite, so a size kept from the frame before, or
  // taken from the trimmed rectangle, would show.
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
  // What the offset and the stored width leave over: 128 - 14 - 106 = 8 on the right, and 46 - 5 -
  // 40 = 1 at the bottom.
  EXPECT_EQ(f.sourceWidth - f.sourceX - f.w, 8) << "right margin";
  EXPECT_EQ(f.sourceHeight - f.sourceY - f.h, 1) << "bottom margin";
  auto sheet = nv::display::newImageSheet("Images/tail.png", game::tail::getSheet());
  auto sprite = nv::display::newSprite(nullptr, sheet, {{"tail", 1, 13, 1000, 0}});
  // The sprite takes the untrimmed size, not the 106 x 40 stored for frame 5.
  EXPECT_EQ(sprite->width, 128);
  EXPECT_EQ(sprite->height, 46);
  nv::remove(sprite);
}

// Reads one pixel's red channel from a PNG.
int redAt(const std::string& png, int x, int y) {
  SDL_Surface* raw = IMG_Load(png.c_str());
  // Converting first puts red in bits 16 to 23, whatever pixel format the PNG was loaded in.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  // pitch is the length of a row in bytes, padding included; divided by 4 it steps in whole
  // pixels. x and y must lie inside the image.
  Uint32 v = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
  SDL_FreeSurface(s);
  SDL_FreeSurface(raw);
  return int((v >> 16) & 255);
}

TEST_F(SheetSprites, TrimmedFrameDrawsItsPixelsAtTheSourceOffset) {
  // An all-white sheet of the tail's size: what shows is exactly the frame's rectangle.
  auto tmp = scratchFile("");
  std::string sheetPng = (tmp / "nv_white_tail.png").string();
  // Must be as large as the real tail sheet, because the game's frame rectangles are applied to it
  // unchanged.
  SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 1464, 44, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(white, nullptr, 0xffffffff);
  IMG_SavePNG(white, sheetPng.c_str());
  SDL_FreeSurface(white);
  // Black behind white makes the red channel alone enough to tell the frame (255) from its clear
  // margin (0).
  nv::display::setBackground(0, 0, 0);
  auto sheet = nv::display::newImageSheet(sheetPng, game::tail::getSheet());
  auto sprite = nv::display::newSprite(nullptr, sheet, {{"tail", 1, 13, 1000, 0}});
  // The sprite is centred here, so its 128 x 46 box starts at 640 - 64 = 576 and 400 - 23 = 377.
  // With the offset (14, 5) the white covers x 590 up to 696 and y 382 up to 422, end values
  // excluded, and the probes below sit on both sides of each edge.
  sprite->x = 640;
  sprite->y = 400;
  sprite->setFrame(5);  // shown box: x 576..704, y 377..423
  std::string out = (tmp / "nv_trim_draw.png").string();
  // redAt loads this file, so the test cannot go on without it.
  ASSERT_TRUE(nv::app::renderPng(out));
  // The picture is already written, so removing the sprite does not affect the checks.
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
