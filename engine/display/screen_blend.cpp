// The screen blend, 1 - (1 - s)(1 - d) with the source's alpha: d + k (1 - d) for k = s * a.
// No renderer has it built in. Where custom blend modes are taken (the GPU renderers) it is one
// pass: the source colour premultiplied by its alpha, k, added to d (1 - k); the premultiplied
// copies of the textures are made here. SDL's software renderer takes no custom modes, so there
// it is drawn in two passes every renderer has: a multiply that darkens d to d (1 - k), then an
// additive pass that puts k on top, one shape at a time (draw.cpp: two shapes that overlap
// would otherwise both be darkened before either is added). The multiply pass needs, per texture
// and tint t, the picture a (1 - s t) with the texture's own alpha a. Both kinds of copy are
// made from the loaded pixels, which only textures up to kMaxTurnedSize keep (textures.cpp): a
// larger one, screened, gets the additive pass alone.
#include <SDL.h>

#include <map>
#include <utility>

#include "engine/display/display_private.h"

namespace nv::display::detail {
namespace {
struct Darkening {
  SDL_Texture* texture = nullptr;
  SDL_Surface* pixels = nullptr;
  bool failed = false;
};
// Never destroyed (see turned_copies.cpp): dropped by the display's shutdown.
std::map<std::pair<SDL_Texture*, Uint32>, Darkening>& darkenings() {
  static auto* d = new std::map<std::pair<SDL_Texture*, Uint32>, Darkening>;
  return *d;
}
}  // namespace

SDL_Texture* screenDarkening(SDL_Renderer* renderer, SDL_Texture* tex, uint8_t tr, uint8_t tg,
                             uint8_t tb) {
  if (!renderer || !tex) return nullptr;
  Darkening& d = darkenings()[{tex, Uint32(tr) << 16 | Uint32(tg) << 8 | tb}];
  if (d.texture || d.failed) return d.texture;
  d.failed = true;
  const SDL_Surface* source = textureSurface(tex);
  if (!source) return nullptr;
  SDL_Surface* out =
      SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(source), SDL_PIXELFORMAT_ARGB8888, 0);
  if (!out) return nullptr;
  const Uint32 tint[3] = {tb, tg, tr};  // the byte order of ARGB8888 words, low to high
  for (int y = 0; y < out->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < out->w; ++x) {
      const Uint32 p = row[x], a = p >> 24;
      Uint32 q = a << 24;
      for (int c = 0; c < 3; ++c) {
        const Uint32 st = ((p >> (8 * c)) & 255) * tint[c];  // s t, scaled by 255 * 255
        q |= ((a * (255 * 255 - st) + 255 * 127) / (255 * 255)) << (8 * c);
      }
      row[x] = q;
    }
  }
  d.texture = SDL_CreateTextureFromSurface(renderer, out);
  if (!d.texture) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  SDL_ScaleMode mode = SDL_ScaleModeLinear;
  if (SDL_GetTextureScaleMode(tex, &mode) == 0) SDL_SetTextureScaleMode(d.texture, mode);
  d.pixels = out;
  d.failed = false;
  return d.texture;
}

namespace {
std::map<SDL_Texture*, Darkening>& premultiplied() {
  static auto* p = new std::map<SDL_Texture*, Darkening>;
  return *p;
}
// Whether the renderer takes the one-pass mode; -1 before it was asked.
struct OnePass {
  SDL_Renderer* renderer = nullptr;
  int takes = -1;
};
OnePass& onePass() {
  static auto* o = new OnePass;
  return *o;
}
}  // namespace

SDL_BlendMode screenBlendMode() {
  // The colour k + d (1 - k); the alpha of what is under it kept, as the additive mode keeps it.
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}

bool screenInOnePass(SDL_Renderer* renderer) {
  OnePass& o = onePass();
  if (o.renderer != renderer || o.takes < 0) {
    o.renderer = renderer;
    SDL_Texture* white = screenWhite(renderer);
    o.takes = white && SDL_SetTextureBlendMode(white, screenBlendMode()) == 0 ? 1 : 0;
    if (white) SDL_SetTextureBlendMode(white, SDL_BLENDMODE_BLEND);
  }
  return o.takes == 1;
}

void premultiplyInPlace(SDL_Surface* argb) {
  for (int y = 0; y < argb->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x) row[x] = premultipliedPixel(row[x]);
  }
}

SDL_Texture* screenPremultiplied(SDL_Renderer* renderer, SDL_Texture* tex) {
  if (!renderer || !tex) return nullptr;
  if (tex == screenWhite(renderer)) return tex;  // white at full alpha is its own
  Darkening& d = premultiplied()[tex];
  if (d.texture || d.failed) return d.texture;
  d.failed = true;
  const SDL_Surface* source = textureSurface(tex);
  if (!source) return nullptr;
  SDL_Surface* out =
      SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(source), SDL_PIXELFORMAT_ARGB8888, 0);
  if (!out) return nullptr;
  premultiplyInPlace(out);
  d.texture = SDL_CreateTextureFromSurface(renderer, out);
  SDL_FreeSurface(out);
  if (!d.texture) return nullptr;
  SDL_ScaleMode mode = SDL_ScaleModeLinear;
  if (SDL_GetTextureScaleMode(tex, &mode) == 0) SDL_SetTextureScaleMode(d.texture, mode);
  d.failed = false;
  return d.texture;
}

namespace {
Darkening& white() {
  static auto* w = new Darkening;
  return *w;
}
}  // namespace

// Untextured shapes are screened as a white texture tinted: the software renderer's untextured
// fills treat the multiply pass's colour differently from its textured copies.
SDL_Texture* screenWhite(SDL_Renderer* renderer) {
  Darkening& w = white();
  if (w.texture || w.failed || !renderer) return w.texture;
  w.failed = true;
  w.pixels = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!w.pixels) return nullptr;
  SDL_FillRect(w.pixels, nullptr, 0xffffffffu);
  w.texture = SDL_CreateTextureFromSurface(renderer, w.pixels);
  w.failed = !w.texture;
  return w.texture;
}

const SDL_Surface* screenDarkeningSurface(SDL_Texture* tex) {
  if (tex && tex == white().texture) return white().pixels;
  for (const auto& [key, d] : darkenings())
    if (d.texture == tex) return d.pixels;
  return nullptr;
}

void dropScreenDarkenings() {
  for (auto& [key, d] : darkenings()) {
    if (d.texture) SDL_DestroyTexture(d.texture);
    if (d.pixels) SDL_FreeSurface(d.pixels);
  }
  darkenings().clear();
  for (auto& [key, d] : premultiplied())
    if (d.texture) SDL_DestroyTexture(d.texture);
  premultiplied().clear();
  onePass() = OnePass{};
  Darkening& w = white();
  if (w.texture) SDL_DestroyTexture(w.texture);
  if (w.pixels) SDL_FreeSurface(w.pixels);
  w = Darkening{};
}

}  // namespace nv::display::detail
