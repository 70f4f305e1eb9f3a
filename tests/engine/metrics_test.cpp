#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "engine/app/soft_window.h"

struct MetricsCase {
  int w, h;
  double left, top, width, height;
};

TEST(ScreenMetrics, LetterboxOnCommonAspects) {
  // For 1920 x 1080 the smaller ratio wins: 1080 / 800 = 1.35 against 1920 / 1280 = 1.5. The width
  // is then 1920 / 1.35 = 1422.222, and half the extra 142.222 puts the left edge at -71.111.
  const MetricsCase cases[] = {
      {1280, 800, 0, 0, 1280, 800},             // exact 16:10
      {2560, 1600, 0, 0, 1280, 800},            // 16:10 at twice the size
      {1920, 1080, -71.111, 0, 1422.222, 800},  // 16:9: wider, bars at the sides
      {1024, 768, 0, -80, 1280, 960},           // 4:3: taller, bars above and below
      {800, 1280, 0, -624, 1280, 2048},         // portrait window
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    auto m = nv::app::computeMetrics(c.w, c.h);
    EXPECT_NEAR(m.screenLeft, c.left, 1e-3);
    EXPECT_NEAR(m.screenTop, c.top, 1e-3);
    EXPECT_NEAR(m.screenWidth, c.width, 1e-3);
    EXPECT_NEAR(m.screenHeight, c.height, 1e-3);
    EXPECT_NEAR(m.screenRight, m.screenLeft + m.screenWidth, 1e-9);
    EXPECT_NEAR(m.screenBottom, m.screenTop + m.screenHeight, 1e-9);
    EXPECT_EQ(m.centerX, 640);
    EXPECT_EQ(m.centerY, 400);
  }
}

// OpenGL's renderer names as Mesa and GPU drivers give them: only those that fill pixels on
// the CPU count as software.
TEST(SoftwareRasterizer, ToldByTheGlRendererName) {
  const struct {
    const char* name;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa X11 swrast", true},
      {"zink Vulkan 1.3(llvmpipe (LLVM 15.0.6, 256 bits) (MESA_LLVMPIPE))", true},
      {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1080/PCIe/SSE2", false},
      {"virgl (Intel(R) UHD Graphics 630)", false},
      {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(nv::app::isSoftwareRasterizer(c.name), c.software) << '"' << c.name << '"';
}

// The software window's picture: the window's own size while the laid-out screen is shown at
// most one pixel to a unit, else the size that shows it one to one, of the window's shape.
TEST(SoftwarePictureSize, TheWindowsSizeUpToOnePixelAUnit) {
  const nv::display::Area wide{-71.111, 0, 1351.111, 800};  // laid out on a 16:9 screen
  const nv::display::Area content{0, 0, 1280, 800};
  const struct {
    int w, h;
    nv::display::Area area;
    int pw, ph;
  } cases[] = {
      {1280, 800, content, 1280, 800},   // one to one already
      {1024, 640, content, 1024, 640},   // smaller: never drawn larger than shown
      {1366, 768, content, 1366, 768},   // shown at 0.96
      {2560, 1600, content, 1280, 800},  // twice: drawn at half
      {1920, 1080, content, 1422, 800},  // bars at the sides, in the picture too
      {1920, 1080, wide, 1422, 800},     // laid out full screen: shown at 1.35
      {1280, 720, wide, 1280, 720},      // the same layout in a smaller window
      {3840, 2160, wide, 1422, 800},
      {3840, 2400, content, 1280, 800},
      {800, 1600, content, 800, 1600},  // a tall window shows the content at 0.625
      {0, 0, content, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const nv::app::PictureSize p = nv::app::pictureSizeFor(c.w, c.h, c.area);
    EXPECT_EQ(p.width, c.pw);
    EXPECT_EQ(p.height, c.ph);
  }
}
