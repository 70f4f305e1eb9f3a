// Shapes no picture needs, such as a bar scaled by absurd hit points: drawing them returns, they
// are left out with one line said once, and everything else is drawn as before. Large shapes
// that are still real (far wider than the screen) are drawn whole.
#include <SDL.h>
#include <SDL_image.h>

#include <limits>

#include "headless_fixture.h"
#include "support/temp_dir.h"

namespace {

Uint32 rgbAt(const std::string& png, int x, int y) {
  SDL_Surface* raw = IMG_Load(png.c_str());
  if (!raw) return 0xdeadbe;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  const Uint32 v = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] & 0xffffff;
  SDL_FreeSurface(s);
  SDL_FreeSurface(raw);
  return v;
}

class DrawLimits : public Headless {};

TEST_F(DrawLimits, ShapesTooLargeOrNotNumbersAreLeftOutAndTheRestIsDrawn) {
  ASSERT_EQ(nv::app::rendererName(), "software");  // the renderer that splits triangles
  nv::display::setBackground(0, 0, 0);
  const TempDir dir;
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    double width;
  };
  const Case cases[] = {{"infinite", inf},
                        {"beyond float", 1e300},
                        {"absurd", 1e30},
                        {"minus infinite", -inf},
                        {"no number", nan}};
  testing::internal::CaptureStderr();
  for (const Case& c : cases) {
    auto bar = nv::display::newRect(nullptr, 640, 400, c.width, 5);
    bar->fill = {1, 0, 0, 1};
    auto mark = nv::display::newRect(nullptr, 100, 100, 10, 10);
    mark->fill = {0, 1, 0, 1};
    const std::string png = dir.file("shot.png");
    EXPECT_TRUE(nv::app::renderPng(png)) << c.what;
    EXPECT_EQ(rgbAt(png, 640, 400), 0u) << c.what << ": the bar is left out";
    EXPECT_EQ(rgbAt(png, 100, 100), 0x00ff00u) << c.what << ": the rest is drawn";
    nv::remove(bar);
    nv::remove(mark);
  }
  const std::string said = testing::internal::GetCapturedStderr();
  const std::string line = "[display] a shape too large to draw is left out";
  EXPECT_NE(said.find(line), std::string::npos) << said;
  EXPECT_EQ(said.find(line), said.rfind(line)) << "said once, not every frame:\n" << said;
}

TEST_F(DrawLimits, ShapesFarWiderThanTheScreenAreDrawnWhole) {
  nv::display::setBackground(0, 0, 0);
  const TempDir dir;
  for (double width : {5000.0, 1e6}) {
    auto wide = nv::display::newRect(nullptr, 640, 400, width, 300);
    wide->fill = {1, 0, 0, 1};
    wide->rotation = 10;
    const std::string png = dir.file("wide.png");
    EXPECT_TRUE(nv::app::renderPng(png));
    for (int x : {2, 640, 1277}) EXPECT_EQ(rgbAt(png, x, 400), 0xff0000u) << width << " at " << x;
    EXPECT_EQ(rgbAt(png, 640, 50), 0u) << width << ": above the band";
    nv::remove(wide);
  }
}

}  // namespace
