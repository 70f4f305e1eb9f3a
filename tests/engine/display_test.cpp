/*
 * Builds small scenes in the headless app and checks the references, child order, hit testing, tap
 * delivery, sprite timing and drawn pixels that come out. The picture tests set a background,
 * place an image, save the screen with renderPng and read single pixels back through rgbAt. They
 * work out where each pixel should be with their own scale-then-turn sums, using content
 * coordinates directly as PNG pixels. The fixture resets the app only between tests, so tests that
 * loop over cases remove their objects at the end of each pass.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/display/sprite.h"
#include "headless_fixture.h"
#include "support/temp_dir.h"

class Display : public Headless {};

TEST_F(Display, RemovedObjectsRefsStayEmptyEvenWhenSlotsAreReused) {
  // Counts are compared with this starting value, so objects already alive do not matter. The
  // group and its two children add three, and removing the group alone must take all three away.
  size_t base = nv::display::liveObjects();
  auto g = nv::display::newGroup();
  auto a = nv::display::newRect(g.get(), 0, 0, 10, 10);
  auto b = nv::display::newRect(g.get(), 0, 0, 10, 10);
  EXPECT_EQ(nv::display::liveObjects(), base + 3);
  nv::remove(g);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_EQ(nv::display::liveObjects(), base);
  auto c = nv::display::newRect(nullptr, 0, 0, 10, 10);  // likely reuses a freed slot
  EXPECT_FALSE(a);
  EXPECT_TRUE(c);
  nv::remove(a);  // removing what is gone does nothing
  nv::remove(g);
  EXPECT_TRUE(c);
  // Access through an empty reference throws instead of reaching whatever object now holds the old
  // slot.
  EXPECT_THROW(a->x = 1, std::logic_error);
}

TEST_F(Display, InsertKeepsLocalPositionAndFrontBackOrder) {
  auto g = nv::display::newGroup();
  g->x = 100;
  auto r = nv::display::newRect(nullptr, 30, 40, 10, 10);
  auto s = nv::display::newRect(g.get(), 0, 0, 10, 10);
  // Children are kept back to front: the last in the list is the front-most. Insertion appends, so
  // r lands in front of s although s joined the group first.
  g->insert(r);
  EXPECT_EQ(r->x, 30);
  EXPECT_EQ(r->parent(), g.get());
  EXPECT_EQ(g->children().back(), r.get());
  r->toBack();
  EXPECT_EQ(g->children().front(), r.get());
  s->toBack();
  EXPECT_EQ(g->children().front(), s.get());
  double x0, y0, x1, y1;
  // Bounds are in content coordinates and positions are centres: x is 100 + 30 = 130, less half
  // the width gives 125, and y is 40 + 5 = 45 at the lower edge.
  r->contentBounds(x0, y0, x1, y1);
  EXPECT_DOUBLE_EQ(x0, 125);
  EXPECT_DOUBLE_EQ(y1, 45);
}

TEST_F(Display, HitTestFrontMostFirstThroughNestedTransforms) {
  auto back = nv::display::newRect(nullptr, 100, 100, 100, 100);
  auto g = nv::display::newGroup();
  g->x = 100;
  g->y = 100;
  // The child's offset (20, 0) is first doubled to (40, 0) by xScale, then turned to (0, 40). Its
  // box therefore covers x 95 to 105 and y 130 to 150, so (100, 145) is inside it and (106, 140)
  // meets only the back rectangle.
  g->rotation = 90;
  g->xScale = 2;
  auto front =
      nv::display::newRect(g.get(), 20, 0, 10, 10);  // world centre (100, 140), 10x20 after turn
  auto hits = nv::display::hitTest(100, 145);
  ASSERT_GE(hits.size(), 3u);
  EXPECT_EQ(hits[0], front.get());
  // A group is listed after the child that was hit, and before objects behind the group.
  EXPECT_EQ(hits[1], g.get());
  EXPECT_EQ(hits[2], back.get());
  EXPECT_EQ(nv::display::hitTest(106, 140).size(), 1u) << "outside the turned rectangle";
}

TEST_F(Display, AlphaZeroAndInvisibleObjectsGetNoTaps) {
  struct Case {
    double alpha;
    bool visible;
    bool hitTestable;
    bool tapped;
  };
  // Any alpha above zero is enough for a tap, even 0.01. At alpha 0 only isHitTestable lets the
  // object be tapped.
  const Case cases[] = {{1, true, false, true},
                        {0.01, true, false, true},
                        {0, true, false, false},
                        {1, false, false, false},
                        {0, true, true, true}};
  for (const auto& c : cases) {
    auto r = nv::display::newRect(nullptr, 500, 500, 50, 50);
    r->alpha = c.alpha;
    r->isVisible = c.visible;
    r->isHitTestable = c.hitTestable;
    bool tapped = false, runtime = false;
    r->onTap = [&](const nv::TapEvent&) {
      tapped = true;
      return true;
    };
    // The runtime listener must hear the tap exactly when the rectangle does not, which shows that
    // a missed tap falls through and a handled one stops.
    auto id = nv::input::addTapListener([&](const nv::TapEvent&) {
      runtime = true;
      return true;
    });
    nv::input::injectTap(500, 500);
    run(20);
    EXPECT_EQ(tapped, c.tapped) << "alpha " << c.alpha << " visible " << c.visible;
    EXPECT_EQ(runtime, !c.tapped);
    // Both callbacks hold references to this pass's locals, so neither may outlive it. A rectangle
    // left behind would also cover the same point in the next case.
    nv::input::removeListener(id);
    nv::remove(r);
  }
}

TEST_F(Display, SpriteSequencePlaysPausesAndResumesWithoutJump) {
  auto sheet = std::make_shared<nv::ImageSheet>();
  for (int i = 0; i < 10; ++i) sheet->frames.push_back({i * 10, 0, 10, 10});
  // Ten frames over 1000 ms give 100 ms a frame, so 350 ms falls in the fourth; the check allows
  // one frame either side.
  auto sp = nv::display::newSprite(nullptr, sheet, {{"default", 1, 10, 1000, 0}});
  sp->play();
  run(350);
  int f = sp->frame();
  EXPECT_GE(f, 3);
  EXPECT_LE(f, 5);
  sp->pause();
  run(2000);
  EXPECT_EQ(sp->frame(), f);
  sp->play();
  // Playing goes on from about 350 ms to 460 ms, which crosses one frame boundary, at 400 ms.
  run(110);
  EXPECT_EQ(sp->frame(), f + 1);
}

namespace {
// An opaque picture (no alpha) of four solid quarters, larger than a small texture, saved where
// absolute paths load it.
std::string quartersImage() {
  auto p = scratchFile("nv_display_quarters.png");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 400, 200, 24, SDL_PIXELFORMAT_RGB24);
  const Uint32 colours[4] = {SDL_MapRGB(s->format, 255, 0, 0), SDL_MapRGB(s->format, 0, 255, 0),
                             SDL_MapRGB(s->format, 0, 0, 255),
                             SDL_MapRGB(s->format, 255, 255, 255)};
  for (int q = 0; q < 4; ++q) {
    // q % 2 picks the column and q / 2 the row: red and green on top, blue and white below. The
    // expected arrays in the tests follow this order.
    SDL_Rect r{(q % 2) * 200, (q / 2) * 100, 200, 100};
    SDL_FillRect(s, &r, colours[q]);
  }
  IMG_SavePNG(s, p.c_str());
  SDL_FreeSurface(s);
  return p.string();
}
// Converting to ARGB8888 gives one 32-bit value per pixel whatever the file's format. The pitch is
// in bytes, hence the division by 4, and the mask drops alpha so results compare as 0xRRGGBB. The
// point must lie inside the picture.
Uint32 rgbAt(const std::string& png, int x, int y) {
  SDL_Surface* raw = IMG_Load(png.c_str());
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  const Uint32 v = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] & 0xffffff;
  SDL_FreeSurface(s);
  SDL_FreeSurface(raw);
  return v;
}
}  // namespace

TEST_F(Display, TurnedScaledOpaquePictureLandsWhereItsTransformPutsIt) {
  nv::display::setBackground(0, 0, 0);
  auto img = nv::display::newImage(nullptr, quartersImage());
  // The offsets of 100 and 50 used below are quarters of a 400 x 200 picture, so they hold only at
  // this size.
  ASSERT_EQ(img->width, 400);
  img->x = 640;
  img->y = 400;
  img->xScale = img->yScale = 1.5;
  img->rotation = 30;  // clockwise on screen
  std::string png = scratchFile("nv_display_turned.png").string();
  ASSERT_TRUE(nv::app::renderPng(png));
  // The middle of each quarter, (+-100, +-50) from the centre, scaled and turned by 30 degrees.
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  const Uint32 expected[4] = {0xff0000, 0x00ff00, 0x0000ff, 0xffffff};
  for (int q = 0; q < 4; ++q) {
    // For the red quarter, (-100, -50) scales to (-150, -75), and turning by 30 degrees puts it at
    // pixel (548, 260).
    const double lx = (q % 2 ? 100 : -100) * 1.5, ly = (q / 2 ? 50 : -50) * 1.5;
    const int x = int(std::lround(640 + lx * c - ly * s)),
              y = int(std::lround(400 + lx * s + ly * c));
    EXPECT_EQ(rgbAt(png, x, y), expected[q]) << "quarter " << q << " at (" << x << ", " << y << ")";
  }
  // Just past the turned corner the background shows.
  const double cx = 640 + 300 * c - 150 * s + 6, cy = 400 + 300 * s + 150 * c + 6;
  // The scaled half size is 300 x 150, so the lower right corner turns to about (825, 680); the 6
  // added to each coordinate steps clear of blended edge pixels.
  EXPECT_EQ(rgbAt(png, int(cx), int(cy)), 0u);
  nv::remove(img);
}

// Faded in (the front end's background does so), the turned opaque picture mixes over what is
// under it by its alpha, and leaves what lies outside it as it was.
TEST_F(Display, FadedTurnedOpaquePictureMixesOverWhatIsUnderIt) {
  nv::display::setBackground(0, 0, 0.4);
  auto img = nv::display::newImage(nullptr, quartersImage());
  img->x = 640;
  img->y = 400;
  img->xScale = img->yScale = 1.5;
  img->rotation = 30;
  // Red becomes 255 * 0.25 = 64 and the background's blue 102 * 0.75 = 77. In the blue quarter
  // both add up to 140.
  img->alpha = 0.25;
  // The process id in the name keeps test runs going on at the same time from writing the same
  // file.
  std::string png = (std::filesystem::temp_directory_path() /
                     ("nv_display_faded_" + std::to_string(getpid()) + ".png"))
                        .string();
  ASSERT_TRUE(nv::app::renderPng(png));
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  // Each quarter's colour a quarter of the way from the background's (0, 0, 102).
  const int expected[4][3] = {{64, 0, 77}, {0, 64, 77}, {0, 0, 140}, {64, 64, 140}};
  for (int q = 0; q < 4; ++q) {
    const double lx = (q % 2 ? 100 : -100) * 1.5, ly = (q / 2 ? 50 : -50) * 1.5;
    const int x = int(std::lround(640 + lx * c - ly * s)),
              y = int(std::lround(400 + lx * s + ly * c));
    const Uint32 v = rgbAt(png, x, y);
    // The tolerance of 2 leaves room for rounding in the blend.
    EXPECT_NEAR(int(v >> 16), expected[q][0], 2) << "quarter " << q;
    EXPECT_NEAR(int((v >> 8) & 255), expected[q][1], 2) << "quarter " << q;
    EXPECT_NEAR(int(v & 255), expected[q][2], 2) << "quarter " << q;
  }
  const double cx = 640 + 300 * c - 150 * s + 6, cy = 400 + 300 * s + 150 * c + 6;
  // No tolerance here: outside the picture the background must be untouched, 0.4 * 255 = 102 =
  // 0x66.
  EXPECT_EQ(rgbAt(png, int(cx), int(cy)), 0x000066u);
  nv::remove(img);
  std::filesystem::remove(png);
}

// Turned by whole right angles, a picture with alpha takes the software renderer's quarter-turn
// path (a copy turned once, then scaled): each quarter lands where the transform puts it, for
// either way round and an uneven scale.
TEST_F(Display, QuarterTurnedPictureLandsWhereItsTransformPutsIt) {
  auto p = std::filesystem::temp_directory_path() /
           ("nv_display_quarters_alpha_" + std::to_string(getpid()) + ".png");
  {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 400, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    // The top byte makes each pixel fully opaque; it is the surface format that gives the saved
    // picture an alpha channel.
    const Uint32 colours[4] = {0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffffffffu};
    for (int q = 0; q < 4; ++q) {
      SDL_Rect r{(q % 2) * 200, (q / 2) * 100, 200, 100};
      SDL_FillRect(s, &r, colours[q]);
    }
    IMG_SavePNG(s, p.c_str());
    SDL_FreeSurface(s);
  }
  nv::display::setBackground(0, 0, 0);
  const Uint32 expected[4] = {0xff0000, 0x00ff00, 0x0000ff, 0xffffff};
  // 270 and -90 describe the same placement, so both must give the same pixels.
  for (double turn : {90.0, 180.0, 270.0, -90.0}) {
    SCOPED_TRACE(turn);
    auto img = nv::display::newImage(nullptr, p.string());
    img->x = 640;
    img->y = 400;
    img->xScale = 1.5;
    img->yScale = 1.2;
    img->rotation = turn;  // clockwise on screen
    const std::string png = (std::filesystem::temp_directory_path() /
                             ("nv_display_quarter_" + std::to_string(getpid()) + ".png"))
                                .string();
    ASSERT_TRUE(nv::app::renderPng(png));
    const double rad = turn * M_PI / 180, c = std::cos(rad), s = std::sin(rad);
    for (int q = 0; q < 4; ++q) {
      // At 90 degrees the green quarter's (150, -60) turns to (60, 150), which is pixel (700,
      // 550). Unequal scales would expose width and height being swapped.
      const double lx = (q % 2 ? 100 : -100) * 1.5, ly = (q / 2 ? 50 : -50) * 1.2;
      const int x = int(std::lround(640 + lx * c - ly * s)),
                y = int(std::lround(400 + lx * s + ly * c));
      EXPECT_EQ(rgbAt(png, x, y), expected[q])
          << "quarter " << q << " at (" << x << ", " << y << ")";
    }
    // The turned box: 120 x 300 wide when turned a quarter, 300 x 120 when half; just past it
    // the background shows, just inside it the picture.
    const bool side = std::fabs(s) > 0.5;
    // The sine is 1 or -1 for a quarter turn and nearly 0 for a half turn, so the 0.5 threshold is
    // immune to rounding. At 90 degrees the right edge is at 760: 763 must be background and 757
    // picture.
    const double hw = side ? 120 : 300, hh = side ? 300 : 120;
    EXPECT_EQ(rgbAt(png, int(640 + hw + 3), 400), 0u);
    EXPECT_EQ(rgbAt(png, 640, int(400 + hh + 3)), 0u);
    EXPECT_NE(rgbAt(png, int(640 + hw - 3), int(400 + hh - 3)), 0u);
    nv::remove(img);
    std::filesystem::remove(png);
  }
  // Each pass names this file to newImage, so it is deleted only after the loop.
  std::filesystem::remove(p);
}
