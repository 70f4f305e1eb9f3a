// The software renderer's own picture in a real window (soft_window.h): sized for the window
// and the laid-out screen, drawn into by its renderer at every size it is given, and shown in
// the window's surface scaled to it. Needs an X display (the test command runs the suite
// under xvfb-run).
#include "engine/app/soft_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "window/x_windows.h"

namespace {

class SoftWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(xwin::haveDisplay()) << xwin::kNoDisplay;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  void TearDown() override {
    soft_.close();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // A window of w x h (larger than the screen if need be: X keeps its size) and its picture.
  void open(int w, int h) {
    window_ = SDL_CreateWindow("soft window test", 0, 0, w, h, SDL_WINDOW_RESIZABLE);
    ASSERT_TRUE(window_) << SDL_GetError();
    std::string error;
    ASSERT_TRUE(soft_.open(window_, &error)) << error;
  }
  // Resizes the window and waits until its surface has the new size.
  void resize(int w, int h) {
    SDL_SetWindowSize(window_, w, h);
    for (int i = 0; i < 100; ++i) {
      SDL_PumpEvents();
      int sw = 0, sh = 0;
      if (soft_.windowPixels(sw, sh) && sw == w && sh == h) return;
      SDL_Delay(20);
    }
    FAIL() << "the window did not take " << w << "x" << h;
  }
  static Uint32 at(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint32*>(s->pixels)[size_t(y) * (s->pitch / 4) + x];
  }
  SDL_Window* window_ = nullptr;
  nv::app::SoftWindow soft_;
};

const nv::display::Area kContent{0, 0, 1280, 800};

// Whatever size the picture is given, larger or smaller than before, its renderer draws all of
// it: a rectangle over the whole output fills every pixel of the picture, and the output size
// is the picture's.
TEST_F(SoftWindowTest, TheRendererDrawsThePictureAtEverySize) {
  open(1280, 800);
  const struct {
    int w, h, pw, ph;
  } sizes[] = {{1280, 800, 1280, 800}, {2560, 1600, 1280, 800}, {640, 400, 640, 400},
               {1024, 900, 1024, 900}, {1920, 1080, 1422, 800}, {1280, 800, 1280, 800}};
  Uint8 shade = 10;
  for (const auto& c : sizes) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    resize(c.w, c.h);
    soft_.fit(kContent);
    SDL_Surface* pic = soft_.picture();
    ASSERT_EQ(pic->w, c.pw);
    ASSERT_EQ(pic->h, c.ph);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(soft_.renderer(), &ow, &oh);
    EXPECT_EQ(ow, c.pw);
    EXPECT_EQ(oh, c.ph);
    shade += 40;
    SDL_SetRenderDrawColor(soft_.renderer(), shade, 0, 0, 255);
    SDL_RenderFillRect(soft_.renderer(), nullptr);
    SDL_RenderFlush(soft_.renderer());
    long wrong = 0;
    for (int y = 0; y < pic->h; ++y)
      for (int x = 0; x < pic->w; ++x) wrong += (at(pic, x, y) & 0xffffff) != Uint32(shade) << 16;
    EXPECT_EQ(wrong, 0) << "pixels of the picture the fill missed";
  }
}

// The picture is shown in the window's surface scaled to the window, sampled linearly with
// pixel centres matched; at the window's own size it is copied as it is.
TEST_F(SoftWindowTest, ThePictureIsShownScaledToTheWindow) {
  const struct { int w, h; } windows[] = {{2560, 1600}, {1920, 1080}, {1280, 800}};
  for (const auto& win : windows) {
    SCOPED_TRACE(std::to_string(win.w) + "x" + std::to_string(win.h));
    if (!window_) open(win.w, win.h);
    resize(win.w, win.h);
    soft_.fit(kContent);
    SDL_Surface* pic = soft_.picture();
    // Red along x, green along y.
    for (int y = 0; y < pic->h; ++y)
      for (int x = 0; x < pic->w; ++x) {
        const Uint32 r = Uint32(x * 255 / (pic->w - 1)), g = Uint32(y * 255 / (pic->h - 1));
        static_cast<Uint32*>(pic->pixels)[size_t(y) * (pic->pitch / 4) + x] =
            0xff000000u | r << 16 | g << 8;
      }
    soft_.present();
    SDL_Surface* out = SDL_GetWindowSurface(window_);
    ASSERT_TRUE(out);
    ASSERT_EQ(out->w, win.w);
    ASSERT_EQ(out->h, win.h);
    const double kx = double(pic->w) / out->w, ky = double(pic->h) / out->h;
    long off = 0;
    for (int y = 0; y < out->h; y += 7)
      for (int x = 0; x < out->w; x += 5) {
        // Where the pixel's centre falls in the picture, clamped at its edges.
        const double px = std::clamp((x + 0.5) * kx - 0.5, 0.0, pic->w - 1.0);
        const double py = std::clamp((y + 0.5) * ky - 0.5, 0.0, pic->h - 1.0);
        const double r = px * 255 / (pic->w - 1), g = py * 255 / (pic->h - 1);
        const Uint32 p = at(out, x, y);
        if (out->w == pic->w && out->h == pic->h)
          off += (p & 0xffffff) != (at(pic, x, y) & 0xffffff);
        else  // the picture's own rounding, and the sampling's, a step or two each
          off += std::fabs(double((p >> 16) & 255) - r) > 3 ||
                 std::fabs(double((p >> 8) & 255) - g) > 3;
      }
    EXPECT_EQ(off, 0) << "window pixels that are not the picture's, scaled";
  }
}

}  // namespace
