// The software renderer's additive layer, scaled up onto the output: every output pixel is the
// linear mix of the four layer pixels round its centre (layer pixel centres at whole + 0.5, the
// edges held), in 256ths, added to what is there. A shift by half a layer pixel, weights the
// wrong way round or a column mixed with the wrong neighbour changes a pixel of it.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/display/display_host.h"
// Internal: the layer under test draws from the SDL texture behind an image.
#include "engine/display/draw_list.h"
#include "engine/display/soft_add_layer.h"
#include "headless_fixture.h"
#include "support/temp_dir.h"

class SoftLayerScale : public Headless {};

namespace {
// Colour and alpha in different gradients, so every column and row of the layer differs.
std::string patternImage(int w, int h) {
  auto p = scratchFile("nv_soft_layer_pattern.png");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Uint32 a = 60 + (x * 11 + y * 5) % 196, r = (x * 37) & 255, g = (y * 53) & 255,
                   b = ((x + y) * 23) & 255;
      static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = a << 24 | r << 16 | g << 8 | b;
    }
  IMG_SavePNG(s, p.c_str());
  SDL_FreeSurface(s);
  return p.string();
}

uint32_t mixed(uint32_t p, uint32_t q, uint32_t f) {
  uint32_t out = 0;
  for (int sh = 0; sh < 24; sh += 8)
    out |= ((((p >> sh) & 255) * (256 - f) + ((q >> sh) & 255) * f) >> 8) << sh;
  return out;
}

// Where output pixel i of n falls on a layer of size pixels: the left one of its pair and the
// right one's weight in 256ths.
void sample(int i, int n, int size, int& at, uint32_t& f) {
  const double s = std::clamp((i + 0.5) * size / n - 0.5, 0.0, double(size - 1));
  at = std::min(int(s), std::max(0, size - 2));
  f = size < 2 ? 0 : uint32_t(std::lround((s - at) * 256));
}
}  // namespace

TEST_F(SoftLayerScale, EachOutputPixelMixesTheFourLayerPixelsRoundIt) {
  const int lw = 40, lh = 24;
  auto img = nv::display::newImage(nullptr, patternImage(lw, lh));
  SDL_Texture* tex = nv::display::sdlTexture(img->texture);
  ASSERT_TRUE(tex && nv::display::SoftAddLayer::hasPixels(tex));
  // The layer as the sprite sums it, placed one to one: colour times alpha.
  SDL_Surface* raw = IMG_Load(scratchFile("nv_soft_layer_pattern.png").c_str());
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  std::vector<uint32_t> layer(size_t(lw) * lh);
  for (int y = 0; y < lh; ++y)
    for (int x = 0; x < lw; ++x) {
      const uint32_t c = static_cast<Uint32*>(argb->pixels)[y * (argb->pitch / 4) + x], a = c >> 24;
      uint32_t v = 0;
      for (int sh = 0; sh < 24; sh += 8) v |= ((((c >> sh) & 255) * a + 127) / 255) << sh;
      layer[size_t(y) * lw + x] = v;
    }
  SDL_FreeSurface(argb);
  SDL_Surface* const appTarget = nv::display::softwareTarget();
  struct Case {
    const char* what;
    int outW, outH;
    uint32_t under;  // what the output holds before
  };
  const Case cases[] = {{"twice the size, over black", 2 * lw, 2 * lh, 0xff000000u},
                        {"an uneven scale", 3 * lw + 7, 2 * lh + 5, 0xff000000u},
                        {"an odd width, over colour", 2 * lw + 1, 3 * lh, 0xff405060u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, c.outW, c.outH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(out, nullptr, c.under);
    SDL_Renderer* ren = SDL_CreateSoftwareRenderer(out);
    ASSERT_TRUE(ren);
    nv::display::setSoftwareTarget(out);
    nv::display::SoftAddLayer l;
    l.begin(lw, lh);
    l.sprite(tex, nv::Affine{}, 255, 255, 255, 255);
    const bool added = l.addTo(ren, c.outW, c.outH);
    nv::display::setSoftwareTarget(appTarget);
    ASSERT_TRUE(added);
    int off = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < c.outH; ++y) {
      int r0;
      uint32_t fy;
      sample(y, c.outH, lh, r0, fy);
      for (int x = 0; x < c.outW; ++x) {
        int c0;
        uint32_t fx;
        sample(x, c.outW, lw, c0, fx);
        auto at = [&](int row, int col) { return layer[size_t(row) * lw + col]; };
        const uint32_t add = mixed(mixed(at(r0, c0), at(r0, c0 + 1), fx),
                                   mixed(at(r0 + 1, c0), at(r0 + 1, c0 + 1), fx), fy);
        uint32_t want = 0xff000000u;
        for (int sh = 0; sh < 24; sh += 8)
          want |= std::min(255u, ((c.under >> sh) & 255) + ((add >> sh) & 255)) << sh;
        const uint32_t got = static_cast<Uint32*>(out->pixels)[y * (out->pitch / 4) + x];
        if (got != want && off++ == 0) firstX = x, firstY = y;
      }
    }
    EXPECT_EQ(off, 0) << "first at (" << firstX << ", " << firstY << ")";
    SDL_DestroyRenderer(ren);
    SDL_FreeSurface(out);
  }
  nv::remove(img);
}
