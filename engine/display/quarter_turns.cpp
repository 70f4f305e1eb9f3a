// Quarter-turned copies of textures for the software renderer: a picture drawn turned by a
// whole number of right angles (the front end's side panels) becomes a plain scaled copy of a
// copy turned once, with the same pixels.
#include <SDL.h>

#include <map>
#include <utility>

#include "engine/display/display_private.h"

namespace nv::display::detail {
namespace {
struct Turned {
  SDL_Texture* texture = nullptr;
  SDL_Surface* pixels = nullptr;  // kept for the copies scaled from it (scaled_copies.cpp)
  bool failed = false;
};
// Never destroyed (see turned_copies.cpp): dropped by the display's shutdown.
std::map<std::pair<SDL_Texture*, int>, Turned>& turns() {
  static auto* t = new std::map<std::pair<SDL_Texture*, int>, Turned>;
  return *t;
}
}  // namespace

SDL_Texture* quarterTurned(SDL_Renderer* renderer, SDL_Texture* tex, int quarters) {
  if (!renderer || !tex || quarters < 1 || quarters > 3) return nullptr;
  Turned& t = turns()[{tex, quarters}];
  if (t.texture || t.failed) return t.texture;
  t.failed = true;
  const SDL_Surface* kept = spritePixels(tex);
  SDL_Surface* src =
      kept ? SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(kept), SDL_PIXELFORMAT_ARGB8888, 0)
           : nullptr;
  if (!src) return nullptr;
  const int w = src->w, h = src->h, ow = quarters == 2 ? w : h, oh = quarters == 2 ? h : w;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) {
    SDL_FreeSurface(src);
    return nullptr;
  }
  for (int y = 0; y < h; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
    for (int x = 0; x < w; ++x) {
      // Clockwise, y pointing down: a quarter takes (x, y) to (h - 1 - y, x).
      int nx = h - 1 - y, ny = x;
      if (quarters == 2) nx = w - 1 - x, ny = h - 1 - y;
      if (quarters == 3) nx = y, ny = w - 1 - x;
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + ny * out->pitch)[nx] = row[x];
    }
  }
  SDL_FreeSurface(src);
  SDL_Texture* made = SDL_CreateTextureFromSurface(renderer, out);
  if (!made) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  SDL_ScaleMode mode = SDL_ScaleModeLinear;
  if (SDL_GetTextureScaleMode(tex, &mode) == 0) SDL_SetTextureScaleMode(made, mode);
  t = {made, out, false};
  return made;
}

const SDL_Surface* quarterTurnedPixels(SDL_Texture* turned) {
  if (!turned) return nullptr;
  for (const auto& [key, t] : turns())
    if (t.texture == turned) return t.pixels;
  return nullptr;
}

void dropQuarterTurns() {
  for (auto& [key, t] : turns()) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    if (t.pixels) SDL_FreeSurface(t.pixels);
  }
  turns().clear();
}

}  // namespace nv::display::detail
