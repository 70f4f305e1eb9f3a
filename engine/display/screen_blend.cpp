// The screen blend, 1 - (1 - s)(1 - d) with the source's alpha: d + k (1 - d) for k = s * a.
// No renderer has it built in (the software one takes no custom modes at all), so it is drawn
// in two passes every renderer has: a multiply that darkens d to d (1 - k), then an additive
// pass that puts k on top. The multiply pass needs, per texture and tint t, the picture
// a (1 - s t) with the texture's own alpha a; those are made here from the loaded pixels, which
// only textures up to kMaxTurnedSize keep (textures.cpp): a larger one, screened, gets the
// additive pass alone.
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
  Darkening& w = white();
  if (w.texture) SDL_DestroyTexture(w.texture);
  if (w.pixels) SDL_FreeSurface(w.pixels);
  w = Darkening{};
}

}  // namespace nv::display::detail
