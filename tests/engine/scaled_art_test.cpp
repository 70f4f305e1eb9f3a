// Unturned art drawn scaled on the software renderer (the front end's panels, title, buttons)
// comes out exactly as SDL's own scaled, blended copy of it, picture after picture, whether the
// size, the part, the tint or the place changes between pictures.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "headless_fixture.h"
#include "support/temp_dir.h"

class ScaledArt : public Headless {};

namespace {
// A picture with alpha in gradients every way, so any shift or wrong stretch shows.
std::string gradientImage(const std::string& name, int w, int h) {
  auto p = scratchFile(name);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Uint32 a = 40 + (x * 7 + y * 3) % 216, r = (x * 255) / w, g = (y * 255) / h,
                   b = ((x ^ y) * 13) & 255;
      static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = a << 24 | r << 16 | g << 8 | b;
    }
  IMG_SavePNG(s, p.c_str());
  SDL_FreeSurface(s);
  return p.string();
}

SDL_Surface* loadArgb(const std::string& png) {
  SDL_Surface* raw = IMG_Load(png.c_str());
  if (!raw) return nullptr;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  return s;
}

struct Case {
  const char* what;
  double cx, cy, xScale, yScale;
  uint8_t r, g, b, a;
};
}  // namespace

TEST_F(ScaledArt, ScaledBlendedCopyEqualsTheRenderersOwnPictureAfterPicture) {
  const int w = 300, h = 180;
  const std::string img = gradientImage("nv_scaled_art.png", w, h);
  // In this order, one picture each: sizes met before come back after others.
  const Case cases[] = {
      {"grown", 640, 400, 1.6, 1.0, 255, 255, 255, 255},
      {"grown again, the same size", 640, 400, 1.6, 1.0, 255, 255, 255, 255},
      {"shrunk", 640, 400, 0.7, 0.55, 255, 255, 255, 255},
      {"grown, moved by a fraction", 321.25, 211.75, 1.6, 1.0, 255, 255, 255, 255},
      {"grown one pixel wider", 640, 400, 1.6 + 1.0 / w, 1.0, 255, 255, 255, 255},
      {"grown, tinted and faded", 640, 400, 1.6, 1.0, 200, 120, 255, 150},
      {"grown, crossing the left edge", 100, 400, 1.6, 1.0, 255, 255, 255, 255},
      {"grown", 640, 400, 1.6, 1.0, 255, 255, 255, 255},
  };
  SDL_Surface* pixels = IMG_Load(img.c_str());  // as the display loads it
  ASSERT_TRUE(pixels);
  nv::display::setBackground(0.1, 0.2, 0.3);
  const std::string png = scratchFile("nv_scaled_art_out.png").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto art = nv::display::newImage(nullptr, img);
    ASSERT_EQ(art->width, w);
    art->x = c.cx;
    art->y = c.cy;
    art->xScale = c.xScale;
    art->yScale = c.yScale;
    art->fill = {c.r / 255.0, c.g / 255.0, c.b / 255.0, 1};
    art->alpha = c.a / 255.0;
    ASSERT_TRUE(nv::app::renderPng(png));
    nv::remove(art);
    SDL_Surface* got = loadArgb(png);
    ASSERT_TRUE(got);
    // The same copy through SDL's software renderer alone.
    SDL_Surface* want = SDL_CreateRGBSurfaceWithFormat(0, got->w, got->h, 32, got->format->format);
    SDL_Renderer* ren = SDL_CreateSoftwareRenderer(want);
    ASSERT_TRUE(ren);
    SDL_SetRenderDrawColor(ren, 26, 51, 77, 255);
    SDL_RenderClear(ren);
    SDL_Texture* tex = SDL_CreateTextureFromSurface(ren, pixels);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    const double dw = w * c.xScale, dh = h * c.yScale;
    const SDL_FRect dst{float(c.cx - dw / 2), float(c.cy - dh / 2), float(dw), float(dh)};
    if (dst.x >= 0) {
      SDL_RenderCopyF(ren, tex, nullptr, &dst);
    } else {  // cut at the edge first, as the display does
      const double cut = -double(dst.x) * (w / double(dst.w));
      const SDL_Rect part{int(std::lround(cut)), 0, w - int(std::lround(cut)), h};
      const SDL_FRect into{0, dst.y, float(double(dst.x) + double(dst.w)), dst.h};
      SDL_RenderCopyF(ren, tex, &part, &into);
    }
    SDL_RenderPresent(ren);
    int off = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < got->h; ++y)
      for (int x = 0; x < got->w; ++x) {
        const Uint32 p = static_cast<Uint32*>(got->pixels)[y * (got->pitch / 4) + x] & 0xffffff;
        const Uint32 q = static_cast<Uint32*>(want->pixels)[y * (want->pitch / 4) + x] & 0xffffff;
        if (p != q && off++ == 0) firstX = x, firstY = y;
      }
    EXPECT_EQ(off, 0) << "first at (" << firstX << ", " << firstY << ")";
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(ren);
    SDL_FreeSurface(want);
    SDL_FreeSurface(got);
  }
  SDL_FreeSurface(pixels);
}
