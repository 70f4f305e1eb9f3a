// Turned copies of small textures for the software renderer. Its triangle filler costs far more
// a pixel than a blit, so a turned particle is drawn as a blit of its texture turned beforehand
// to the nearest of kTurnSteps angles. Copies are made from the texture's loaded pixels when
// first asked for and kept until the display shuts down.
#include <SDL.h>

#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/display/display_private.h"

namespace nv::display::detail {
namespace {
struct Copy {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
  bool failed = false;
};
struct Copies {
  SDL_Surface* source = nullptr;  // the texture's pixels as ARGB8888
  std::vector<Copy> steps;
};
// Never destroyed: the display may shut down from an exit handler, after function statics made
// later than it have gone.
std::unordered_map<SDL_Texture*, Copies>& copies() {
  static auto* c = new std::unordered_map<SDL_Texture*, Copies>;
  return *c;
}

// The source turned clockwise by step steps, centred in the smallest box that holds it, each
// pixel taken from the nearest source pixel (as the triangle filler samples).
Copy makeCopy(SDL_Renderer* renderer, const SDL_Surface* source, int step) {
  Copy c;
  c.failed = true;
  const int tw = source->w, th = source->h;
  const double rad = step * 2 * M_PI / kTurnSteps, cs = std::cos(rad), sn = std::sin(rad);
  const int w = int(std::ceil(tw * std::fabs(cs) + th * std::fabs(sn) - 1e-9));
  const int h = int(std::ceil(tw * std::fabs(sn) + th * std::fabs(cs) - 1e-9));
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return c;
  const auto* src = static_cast<const Uint32*>(source->pixels);
  const int srcPitch = source->pitch / 4;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    const double dy = y + 0.5 - h / 2.0;
    for (int x = 0; x < w; ++x) {
      // Back from the turned box into the source: the inverse turn about both centres.
      const double dx = x + 0.5 - w / 2.0;
      const double sx = cs * dx + sn * dy + tw / 2.0, sy = -sn * dx + cs * dy + th / 2.0;
      const int ix = int(std::floor(sx)), iy = int(std::floor(sy));
      row[x] = ix >= 0 && iy >= 0 && ix < tw && iy < th ? src[iy * srcPitch + ix] : 0;
    }
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, out);
  SDL_FreeSurface(out);
  if (!t) return c;
  // Drawn scaled by nearest pixel too: one pass, no scratch surface.
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  return {t, w, h, false};
}
}  // namespace

SDL_Texture* turnedCopy(SDL_Renderer* renderer, SDL_Texture* tex, int step, int& w, int& h) {
  if (!renderer || !tex || step <= 0 || step >= kTurnSteps) return nullptr;
  Copies& all = copies()[tex];
  if (all.steps.empty()) {
    all.steps.resize(kTurnSteps);
    if (const SDL_Surface* pixels = textureSurface(tex))
      all.source =
          SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(pixels), SDL_PIXELFORMAT_ARGB8888, 0);
  }
  Copy& c = all.steps[step];
  if (!c.texture && !c.failed) {
    if (all.source)
      c = makeCopy(renderer, all.source, step);
    else
      c.failed = true;
  }
  w = c.w;
  h = c.h;
  return c.texture;
}

void dropTurnedCopies() {
  for (auto& [tex, all] : copies()) {
    for (Copy& c : all.steps)
      if (c.texture) SDL_DestroyTexture(c.texture);
    if (all.source) SDL_FreeSurface(all.source);
  }
  copies().clear();
}

}  // namespace nv::display::detail
