// A window resized after start-up (or switched to and from full screen) shows exactly the screen
// the game laid itself out for, fitted whole with bars beyond it; the mouse reaches the same
// content points that are drawn there, and a held mouse stops at the picture's edge as a finger
// stops at a phone's.
#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

#include "headless_fixture.h"

namespace {

nv::display::Area areaOf(const nv::app::Metrics& m) {
  return {m.screenLeft, m.screenTop, m.screenRight, m.screenBottom};
}

class Resize : public Headless {
 protected:
  void TearDown() override { nv::display::setLaidOutArea(areaOf(nv::app::screenMetrics())); }

  // The content points the mouse events reached, in order.
  std::vector<std::pair<double, double>> deliver(const std::vector<SDL_Event>& events) {
    std::vector<std::pair<double, double>> seen;
    auto id = nv::input::addTouchListener([&](const nv::TouchEvent& e) {
      seen.push_back({e.x, e.y});
      return true;
    });
    for (const SDL_Event& e : events) nv::input::handleSdlEvent(e);
    run(17);
    nv::input::removeListener(id);
    return seen;
  }
  static SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
  }
};

struct ResizeCase {
  int startW, startH;  // the output the game started on and laid itself out for
  int laterW, laterH;  // the window after a resize or a switch of full screen
  double scale, offsetX, offsetY;
};

const ResizeCase kResizes[] = {
    {1280, 800, 1280, 800, 1, 0, 0},           // unchanged
    {1920, 1080, 1920, 1080, 1.35, 96, 0},     // started full screen at 16:9, unchanged
    {1920, 1080, 1280, 800, 0.9, 64, 40},      // 16:9 full screen, then F11 to the window
    {1280, 800, 1920, 1080, 1.35, 96, 0},      // the window, then a 16:9 full screen
    {1024, 768, 1920, 1080, 1.125, 240, 90},   // 4:3 start, then 16:9
    {1280, 800, 1024, 768, 0.8, 0, 64},        // 16:10 start, then 4:3
    {1280, 800, 2560, 1600, 2, 0, 0},          // drawn on twice the pixels (high DPI)
    {1920, 1080, 800, 1280, 0.5625, 40, 415},  // 16:9 start, then a portrait window
    {1280, 800, 320, 201, 0.25, 0, 0.5},       // shrunk to the smallest window
};

TEST_F(Resize, LaterSizesShowTheLaidOutScreenWholeAndTouchesMapTheSameWay) {
  for (const ResizeCase& c : kResizes) {
    SCOPED_TRACE(std::to_string(c.startW) + "x" + std::to_string(c.startH) + " then " +
                 std::to_string(c.laterW) + "x" + std::to_string(c.laterH));
    const nv::app::Metrics laidOut = nv::app::computeMetrics(c.startW, c.startH);
    nv::display::setLaidOutArea(areaOf(laidOut));
    const nv::display::Mapping m = nv::display::mappingFor(c.laterW, c.laterH);
    EXPECT_NEAR(m.scale, c.scale, 1e-9);
    EXPECT_NEAR(m.offsetX, c.offsetX, 1e-6);
    EXPECT_NEAR(m.offsetY, c.offsetY, 1e-6);

    // The screen's edges lie inside the window, touching it on the side that limits the scale.
    const double left = laidOut.screenLeft * m.scale + m.offsetX;
    const double right = laidOut.screenRight * m.scale + m.offsetX;
    const double top = laidOut.screenTop * m.scale + m.offsetY;
    const double bottom = laidOut.screenBottom * m.scale + m.offsetY;
    EXPECT_GE(left, -1e-6);
    EXPECT_LE(right, c.laterW + 1e-6);
    EXPECT_GE(top, -1e-6);
    EXPECT_LE(bottom, c.laterH + 1e-6);
    EXPECT_TRUE(std::abs(left) < 1e-6 || std::abs(top) < 1e-6);

    // The mouse at a window point reaches the content point drawn there: the content centre
    // and the picture's corners.
    nv::input::setMapping(m, c.laterW, c.laterH);
    const int cx = static_cast<int>(std::lround(640 * m.scale + m.offsetX));
    const int cy = static_cast<int>(std::lround(400 * m.scale + m.offsetY));
    auto seen = deliver({mouse(SDL_MOUSEBUTTONDOWN, cx, cy),
                         mouse(SDL_MOUSEMOTION, static_cast<int>(std::ceil(left)),
                               static_cast<int>(std::ceil(top))),
                         mouse(SDL_MOUSEBUTTONUP, static_cast<int>(std::floor(right)),
                               static_cast<int>(std::floor(bottom)))});
    ASSERT_EQ(seen.size(), 3u);
    const double pixel = 1 / m.scale;  // one window pixel in content units
    EXPECT_NEAR(seen[0].first, 640, pixel);
    EXPECT_NEAR(seen[0].second, 400, pixel);
    EXPECT_NEAR(seen[1].first, laidOut.screenLeft, pixel);
    EXPECT_NEAR(seen[1].second, laidOut.screenTop, pixel);
    EXPECT_NEAR(seen[2].first, laidOut.screenRight, pixel);
    EXPECT_NEAR(seen[2].second, laidOut.screenBottom, pixel);
  }
}

// A held mouse dragged past the window's edge (the window keeps the mouse while a button is
// held, so positions outside it arrive) stays on the screen's edge, as a finger would; so does a
// press in a bar.
TEST_F(Resize, AHeldMouseStopsAtThePicturesEdge) {
  struct Case {
    int startW, startH, laterW, laterH;
    int x, y;       // window position of the drag's last move
    double cx, cy;  // where the touch is held
  };
  const Case cases[] = {
      {1280, 800, 1280, 800, -300, 400, 0, 400},           // past the left edge
      {1280, 800, 1280, 800, 2000, 400, 1280, 400},        // past the right edge
      {1280, 800, 1280, 800, 640, -50, 640, 0},            // above
      {1280, 800, 1280, 800, 5000, 5000, 1280, 800},       // past a corner
      {1920, 1080, 1920, 1080, -10, 1200, -71.1111, 800},  // a 16:9 screen's own edges
      {1280, 800, 1920, 1080, 20, 540, 0, 400},            // a press in the bar of a wider window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    nv::display::setLaidOutArea(areaOf(nv::app::computeMetrics(c.startW, c.startH)));
    const nv::display::Mapping m = nv::display::mappingFor(c.laterW, c.laterH);
    nv::input::setMapping(m, c.laterW, c.laterH);
    auto seen = deliver({mouse(SDL_MOUSEBUTTONDOWN, c.laterW / 2, c.laterH / 2),
                         mouse(SDL_MOUSEMOTION, c.x, c.y), mouse(SDL_MOUSEBUTTONUP, c.x, c.y)});
    ASSERT_EQ(seen.size(), 3u);
    for (size_t i = 1; i < 3; ++i) {
      EXPECT_NEAR(seen[i].first, c.cx, 1e-3);
      EXPECT_NEAR(seen[i].second, c.cy, 1e-3);
    }
  }
  // A press in a bar is a press at the screen's edge.
  nv::display::setLaidOutArea(areaOf(nv::app::computeMetrics(1280, 800)));
  nv::input::setMapping(nv::display::mappingFor(1920, 1080), 1920, 1080);
  auto seen = deliver({mouse(SDL_MOUSEBUTTONDOWN, 20, 540)});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NEAR(seen[0].first, 0, 1e-9);
  EXPECT_NEAR(seen[0].second, 400, 1e-6);
}

// Drawn after a resize, the picture holds the laid-out screen and nothing of what lies beyond
// it: an object wider than the screen stops at the bars.
TEST_F(Resize, NothingIsDrawnInTheBars) {
  // The headless picture is 1280 x 800; the game laid out for a 16:9 screen, so the picture is
  // that screen at 0.9 with bars of 40 pixels above and below.
  nv::display::setLaidOutArea(areaOf(nv::app::computeMetrics(1920, 1080)));
  nv::display::setBackground(0, 0, 0);
  auto wide = nv::display::newRect(nullptr, 640, 400, 3000, 3000);
  wide->fill = {1, 1, 1, 1};
  const std::string png = ::testing::TempDir() + "resize_bars.png";
  ASSERT_TRUE(nv::app::renderPng(png));
  SDL_Surface* raw = IMG_Load(png.c_str());
  ASSERT_NE(raw, nullptr);
  SDL_Surface* pic = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  auto red = [&](int x, int y) {
    return (static_cast<Uint32*>(pic->pixels)[y * pic->pitch / 4 + x] >> 16) & 0xff;
  };
  for (int x : {0, 640, 1279}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(red(x, 0), 0u);
    EXPECT_EQ(red(x, 39), 0u);
    EXPECT_EQ(red(x, 40), 255u);
    EXPECT_EQ(red(x, 759), 255u);
    EXPECT_EQ(red(x, 760), 0u);
    EXPECT_EQ(red(x, 799), 0u);
  }
  SDL_FreeSurface(pic);
  nv::remove(wide.get());
}

// The window opens as asked where it fits with its frame, else at the largest size of the same
// shape that does, centred with its frame on the display's usable area.
TEST(WindowPlacement, FitsTheUsableAreaWithItsFrameCentred) {
  struct Case {
    const char* label;
    int wantW, wantH, areaX, areaY, areaW, areaH;
    nv::app::FrameSizes frame;
    int x, y, w, h;
  };
  const Case cases[] = {
      {"roomy screen", 1280, 800, 0, 0, 1920, 1080, {20, 1, 5, 1}, 320, 147, 1280, 800},
      {"1366 x 768", 1280, 800, 0, 0, 1366, 768, {20, 1, 5, 1}, 91, 21, 1184, 740},
      {"1366 x 768, room for a big frame",
       1280,
       800,
       0,
       0,
       1366,
       768,
       {40, 8, 8, 8},
       107,
       40,
       1152,
       720},
      {"a panel on top", 1280, 800, 0, 32, 1366, 736, {20, 1, 5, 1}, 115, 52, 1136, 710},
      {"second display on the right",
       1280,
       800,
       1920,
       0,
       1280,
       720,
       {0, 0, 0, 0},
       1984,
       0,
       1152,
       720},
      {"exactly fits", 1280, 800, 0, 0, 1282, 825, {20, 1, 5, 1}, 1, 20, 1280, 800},
      {"a shape too fine to keep exactly",
       1000,
       999,
       0,
       0,
       800,
       600,
       {0, 0, 0, 0},
       100,
       0,
       600,
       600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto p = nv::app::placeWindow(c.wantW, c.wantH, c.areaX, c.areaY, c.areaW, c.areaH, c.frame);
    EXPECT_EQ(p.width, c.w);
    EXPECT_EQ(p.height, c.h);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
    EXPECT_GE(p.x - c.frame.left, c.areaX);
    EXPECT_GE(p.y - c.frame.top, c.areaY);
    EXPECT_LE(p.x + p.width + c.frame.right, c.areaX + c.areaW);
    EXPECT_LE(p.y + p.height + c.frame.bottom, c.areaY + c.areaH);
  }
}

}  // namespace
