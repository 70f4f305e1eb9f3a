// Drawing a built level headless: large turned images (decorations are turned) must draw, not
// crash the software renderer, and land where the level puts them.
#include <SDL.h>
#include <SDL_image.h>

#include "engine/app/app.h"
#include "engine/level/level.h"
#include "level/level_fixture.h"

namespace {
// A w x h opaque image of one colour (no alpha, like the JPEG backgrounds) in the scratch
// Images folder.
void writeImage(const std::string& file, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, g, b));
  IMG_SavePNG(s, (scratchDataDir() + "/Images/" + file).c_str());
  SDL_FreeSurface(s);
}
Uint32 pixelAt(const std::string& png, int x, int y) {
  SDL_Surface* raw = IMG_Load(png.c_str());
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  Uint32 p = static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x];
  SDL_FreeSurface(s);
  SDL_FreeSurface(raw);
  return p & 0xFFFFFF;
}
}  // namespace

TEST(LevelRender, LargeTurnedImagesDrawWhereTheLevelPutsThem) {
  writeImage("turned.png", 1280, 800, 0, 200, 0);
  Json level = fixtureLevel();
  level["assets"]["add (1)_png"]["file"] = "turned.png";
  level["assets"]["add (1)_png"]["width"] = 1280;
  level["assets"]["add (1)_png"]["height"] = 800;
  for (double rotation : {5.0, 30.0, 200.0}) {
    Json& deco = level["layers"][1]["objects"][0];
    deco["x"] = 640;
    deco["y"] = 400;
    deco["xScale"] = 0.8;
    deco["yScale"] = 0.8;
    deco["rotation"] = rotation;
    nv::level::Description d;
    std::string error;
    ASSERT_TRUE(nv::level::parse(level.dump(), "t.json", d, &error)) << error;
    auto built = nv::level::build(d);
    nv::remove(built->layer(1)->group);  // only the turned image and what is above it
    std::string png = scratchDataDir() + "/turned.png.out.png";
    ASSERT_TRUE(nv::app::renderPng(png)) << rotation;
    EXPECT_EQ(pixelAt(png, 640, 250), 0x00C800u) << rotation;  // inside the turned image
    EXPECT_EQ(pixelAt(png, 5, 5), 0x000000u) << rotation;      // outside it
    built->remove();
  }
}

TEST(LevelRender, WireframeOutlinesEveryDrawnObjectOnlyWhenOn) {
  auto square = nv::display::newRect(nullptr, 640, 400, 200, 200);
  square->fill = {0, 0, 0, 1};
  std::string png = scratchDataDir() + "/wireframe.png";
  for (bool on : {true, false}) {
    nv::display::setWireframe(on);
    ASSERT_TRUE(nv::app::renderPng(png));
    bool edgeLit = false;  // around the square's left edge at x = 540
    for (int x = 537; x <= 543; ++x) edgeLit = edgeLit || pixelAt(png, x, 400) != 0;
    EXPECT_EQ(edgeLit, on);
    EXPECT_EQ(pixelAt(png, 640, 400), 0u);  // its inside stays black
  }
  nv::remove(square);
}
