// Turned copies of small textures for the software renderer, where it draws into a texture (a
// layer) and particles cannot be drawn straight into its pixels (soft_raster.cpp). Its triangle
// filler costs far more a pixel than a blit, so a turned particle is drawn there as a blit of its
// texture turned beforehand to the nearest of kTurnSteps angles. Copies are made from the
// texture's loaded pixels when first asked for and kept until the display shuts down.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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

namespace {
struct Scratch {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
};
Scratch& scratch() {
  static auto* s = new Scratch;
  return *s;
}
}  // namespace

bool drawTurnedOpaque(SDL_Renderer* renderer, const SDL_Surface* source, const SDL_Rect& src,
                      double cx, double cy, double dw, double dh, double angle, int outW,
                      int outH) {
  if (!renderer || !source || source->format->format != SDL_PIXELFORMAT_ARGB8888 || outW <= 0 ||
      outH <= 0 || dw <= 0 || dh <= 0 || src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 ||
      src.x + src.w > source->w || src.y + src.h > source->h)
    return false;
  Scratch& sc = scratch();
  if (!sc.texture || sc.w != outW || sc.h != outH) {
    if (sc.texture) SDL_DestroyTexture(sc.texture);
    sc = Scratch{};
    sc.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   outW, outH);
    if (!sc.texture) return false;
    sc.w = outW;
    sc.h = outH;
    SDL_SetTextureBlendMode(sc.texture, SDL_BLENDMODE_BLEND);
  }
  void* out = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(sc.texture, nullptr, &out, &pitch) != 0) return false;
  // Each output pixel centre, turned back about (cx, cy) and scaled into the source part, gives
  // the texel point; the four texels round it are mixed. Steps along a row are constant, kept in
  // 16.16 fixed point.
  const double rad = angle * M_PI / 180.0, cs = std::cos(rad), sn = std::sin(rad);
  const double kx = src.w / dw, ky = src.h / dh;
  const double dudx = cs * kx, dvdx = -sn * ky;
  const auto* pix = static_cast<const Uint8*>(source->pixels);
  const int sp = source->pitch;
  const int64_t umax = int64_t(src.w - 1) << 16, vmax = int64_t(src.h - 1) << 16;
  const int64_t uin = int64_t(src.w) << 16, vin = int64_t(src.h) << 16;
  for (int y = 0; y < outH; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out) + y * pitch);
    const double qx = 0.5 - cx, qy = y + 0.5 - cy;
    // Texel-space point of this row's first pixel centre, texel centres at whole numbers.
    const double u0 = (qx * cs + qy * sn) * kx + src.w / 2.0;
    const double v0 = (-qx * sn + qy * cs) * ky + src.h / 2.0;
    int64_t u = std::llround(u0 * 65536.0), v = std::llround(v0 * 65536.0);
    const int64_t du = std::llround(dudx * 65536.0), dv = std::llround(dvdx * 65536.0);
    for (int x = 0; x < outW; ++x, u += du, v += dv) {
      if (u < 0 || v < 0 || u >= uin || v >= vin) {
        row[x] = 0;  // outside the picture: left as it is
        continue;
      }
      const int64_t su = std::clamp<int64_t>(u - 32768, 0, umax);
      const int64_t sv = std::clamp<int64_t>(v - 32768, 0, vmax);
      const int ix = int(su >> 16), iy = int(sv >> 16);
      const Uint32 fx = Uint32(su >> 8) & 255, fy = Uint32(sv >> 8) & 255;
      const int ix1 = std::min(ix + 1, src.w - 1), iy1 = std::min(iy + 1, src.h - 1);
      const auto* r0 = reinterpret_cast<const Uint32*>(pix + (src.y + iy) * sp) + src.x;
      const auto* r1 = reinterpret_cast<const Uint32*>(pix + (src.y + iy1) * sp) + src.x;
      const Uint32 a = r0[ix], b = r0[ix1], c = r1[ix], d = r1[ix1];
      // Red and blue, then green, two channels a word.
      auto mix = [](Uint32 p, Uint32 q, Uint32 f) {
        const Uint32 rb = ((p & 0xff00ffu) * (256 - f) + (q & 0xff00ffu) * f) >> 8;
        const Uint32 g = ((p & 0xff00u) * (256 - f) + (q & 0xff00u) * f) >> 8;
        return (rb & 0xff00ffu) | (g & 0xff00u);
      };
      row[x] = 0xff000000u | mix(mix(a, b, fx), mix(c, d, fx), fy);
    }
  }
  SDL_UnlockTexture(sc.texture);
  SDL_RenderCopy(renderer, sc.texture, nullptr, nullptr);
  return true;
}

void dropTurnedCopies() {
  if (scratch().texture) SDL_DestroyTexture(scratch().texture);
  scratch() = Scratch{};
  for (auto& [tex, all] : copies()) {
    for (Copy& c : all.steps)
      if (c.texture) SDL_DestroyTexture(c.texture);
    if (all.source) SDL_FreeSurface(all.source);
  }
  copies().clear();
}

}  // namespace nv::display::detail
