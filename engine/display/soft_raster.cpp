// Small pictures drawn straight into the software renderer's surface, under any turn and scale,
// sampled linearly as a GPU samples them (texel centres at half texels, clamped at the edges,
// each pixel whose centre the picture covers). SDL's software renderer would draw them by
// nearest texel: its triangles sample so, and its turned copies could only be made in steps.
// Colours blend as SDL's modes do on the GPU; the screen blend in one pass on premultiplied
// colour, as the GPU renderers draw it (screen_blend.cpp).
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/display/display_private.h"

namespace nv::display::detail {
namespace {
struct Source {
  SDL_Surface* straight = nullptr;       // the loaded pixels as ARGB8888
  SDL_Surface* premultiplied = nullptr;  // colour times alpha, for the screen blend
  bool failed = false;
};
// Never destroyed (see turned_copies.cpp): dropped by the display's shutdown.
std::unordered_map<SDL_Texture*, Source>& sources() {
  static auto* s = new std::unordered_map<SDL_Texture*, Source>;
  return *s;
}

const SDL_Surface* pixelsOf(SDL_Texture* tex, bool premultiply) {
  Source& s = sources()[tex];
  if (!s.straight && !s.failed) {
    s.failed = true;
    const SDL_Surface* loaded = textureSurface(tex);
    if (!loaded || loaded->w > kMaxTurnedSize || loaded->h > kMaxTurnedSize) return nullptr;
    s.straight =
        SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(loaded), SDL_PIXELFORMAT_ARGB8888, 0);
    s.failed = !s.straight;
  }
  if (!s.straight || !premultiply) return s.straight;
  if (!s.premultiplied) {
    s.premultiplied = SDL_ConvertSurfaceFormat(s.straight, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s.premultiplied) return nullptr;
    premultiplyInPlace(s.premultiplied);
  }
  return s.premultiplied;
}

// x / 255 rounded, for x up to 255 * 255.
inline Uint32 div255(Uint32 x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// p and q mixed by f / 256 of q, all four channels, two a word.
inline Uint32 mix(Uint32 p, Uint32 q, Uint32 f) {
  const Uint32 rb = ((p & 0xff00ffu) * (256 - f) + (q & 0xff00ffu) * f) >> 8;
  const Uint32 ag = (((p >> 8) & 0xff00ffu) * (256 - f) + ((q >> 8) & 0xff00ffu) * f) >> 8;
  return (rb & 0xff00ffu) | ((ag & 0xff00ffu) << 8);
}

// One output pixel d (its alpha kept) under source texel s (straight, or premultiplied for
// Screen), tinted by t (bytes r, g, b) and alpha ta.
template <BlendMode kBlend>
inline Uint32 blendPixel(Uint32 d, Uint32 s, const Uint32 t[3], Uint32 ta) {
  const Uint32 sa = div255((s >> 24) * ta);
  Uint32 out = d & 0xff000000u;
  for (int c = 0, shift = 16; c < 3; ++c, shift -= 8) {
    const Uint32 dc = (d >> shift) & 255, sc = div255(((s >> shift) & 255) * t[c]);
    Uint32 v;
    if constexpr (kBlend == BlendMode::Normal) {
      v = div255(sc * sa + dc * (255 - sa));
    } else if constexpr (kBlend == BlendMode::Add) {
      v = std::min<Uint32>(255, dc + div255(sc * sa));
    } else if constexpr (kBlend == BlendMode::Multiply) {
      v = div255(sc * dc);
    } else {  // Screen: k = sc * ta, premultiplied by the texel's alpha already
      const Uint32 k = div255(sc * ta);
      v = dc + div255(k * (255 - dc));
    }
    out |= v << shift;
  }
  return out;
}

template <BlendMode kBlend>
void fill(SDL_Surface* target, const SDL_Rect& box, const SDL_Surface* src, const double inv[6],
          const Uint32 tint[3], Uint32 ta) {
  const int tw = src->w, th = src->h;
  const auto* pix = static_cast<const Uint8*>(src->pixels);
  const int sp = src->pitch;
  const int64_t uin = int64_t(tw) << 16, vin = int64_t(th) << 16;
  const int64_t umax = int64_t(tw - 1) << 16, vmax = int64_t(th - 1) << 16;
  const int64_t du = std::llround(inv[0] * 65536.0), dv = std::llround(inv[3] * 65536.0);
  for (int y = box.y; y < box.y + box.h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
    const double px = box.x + 0.5, py = y + 0.5;
    int64_t u = std::llround((inv[0] * px + inv[1] * py + inv[2]) * 65536.0);
    int64_t v = std::llround((inv[3] * px + inv[4] * py + inv[5]) * 65536.0);
    for (int x = box.x; x < box.x + box.w; ++x, u += du, v += dv) {
      if (u < 0 || v < 0 || u >= uin || v >= vin) continue;  // outside the picture
      // The four texels round the point, texel centres at half texels.
      const int64_t su = std::clamp<int64_t>(u - 32768, 0, umax);
      const int64_t sv = std::clamp<int64_t>(v - 32768, 0, vmax);
      const int ix = int(su >> 16), iy = int(sv >> 16);
      const Uint32 fx = Uint32(su >> 8) & 255, fy = Uint32(sv >> 8) & 255;
      const int ix1 = std::min(ix + 1, tw - 1), iy1 = std::min(iy + 1, th - 1);
      const auto* r0 = reinterpret_cast<const Uint32*>(pix + iy * sp);
      const auto* r1 = reinterpret_cast<const Uint32*>(pix + iy1 * sp);
      const Uint32 a = r0[ix], b = r0[ix1], c = r1[ix], d = r1[ix1];
      if (kBlend != BlendMode::Multiply && ((a | b | c | d) >> 24) == 0) continue;  // clear
      row[x] = blendPixel<kBlend>(row[x], mix(mix(a, b, fx), mix(c, d, fx), fy), tint, ta);
    }
  }
}
}  // namespace

SDL_Surface* softwareTarget(SDL_Renderer* renderer, SDL_Rect& clip) {
  SDL_Surface* s = softwareOutput(renderer);
  if (!s || SDL_MUSTLOCK(s)) return nullptr;
  // Drawing in output pixels: the viewport whole, unscaled.
  SDL_Rect view;
  SDL_RenderGetViewport(renderer, &view);
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer, &sx, &sy);
  if (view.x != 0 || view.y != 0 || sx != 1 || sy != 1) return nullptr;
  clip = {0, 0, s->w, s->h};
  if (SDL_RenderIsClipEnabled(renderer)) {
    SDL_Rect c;
    SDL_RenderGetClipRect(renderer, &c);
    if (!SDL_IntersectRect(&clip, &c, &clip)) clip = {0, 0, 0, 0};
  }
  SDL_RenderFlush(renderer);  // what was drawn before lies under what is drawn now
  return s;
}

bool rasterQuad(SDL_Surface* target, const SDL_Rect& clip, SDL_Texture* tex, const double m[6],
                uint8_t r, uint8_t g, uint8_t b, uint8_t a, BlendMode blend) {
  if (!target || !tex) return false;
  const SDL_Surface* src = pixelsOf(tex, blend == BlendMode::Screen);
  if (!src || src->w <= 0 || src->h <= 0) return false;
  const double det = m[0] * m[4] - m[1] * m[3];
  if (!(std::fabs(det) > 1e-12)) return false;
  if (a == 0 && blend != BlendMode::Multiply) return true;
  // The output pixels whose centres may lie on the picture.
  const double cu[4] = {0, double(src->w), double(src->w), 0},
               cv[4] = {0, 0, double(src->h), double(src->h)};
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (int k = 0; k < 4; ++k) {
    const double ox = m[0] * cu[k] + m[1] * cv[k] + m[2], oy = m[3] * cu[k] + m[4] * cv[k] + m[5];
    x0 = std::min(x0, ox), x1 = std::max(x1, ox), y0 = std::min(y0, oy), y1 = std::max(y1, oy);
  }
  const double bx0 = std::max<double>(std::floor(x0 - 0.5), clip.x),
               by0 = std::max<double>(std::floor(y0 - 0.5), clip.y);
  const double bx1 = std::min<double>(std::ceil(x1 + 0.5), clip.x + clip.w),
               by1 = std::min<double>(std::ceil(y1 + 0.5), clip.y + clip.h);
  if (bx1 <= bx0 || by1 <= by0) return true;  // nothing of it on the output
  const SDL_Rect box{int(bx0), int(by0), int(bx1 - bx0), int(by1 - by0)};
  // Output point to texel point.
  const double inv[6] = {m[4] / det,  -m[1] / det, (m[1] * m[5] - m[4] * m[2]) / det,
                         -m[3] / det, m[0] / det,  (m[3] * m[2] - m[0] * m[5]) / det};
  const Uint32 tint[3] = {r, g, b};
  switch (blend) {
    case BlendMode::Add:
      fill<BlendMode::Add>(target, box, src, inv, tint, a);
      break;
    case BlendMode::Screen:
      fill<BlendMode::Screen>(target, box, src, inv, tint, a);
      break;
    case BlendMode::Multiply:
      fill<BlendMode::Multiply>(target, box, src, inv, tint, a);
      break;
    default:
      fill<BlendMode::Normal>(target, box, src, inv, tint, a);
  }
  return true;
}

void dropRasterSources() {
  for (auto& [tex, s] : sources()) {
    if (s.straight) SDL_FreeSurface(s.straight);
    if (s.premultiplied) SDL_FreeSurface(s.premultiplied);
  }
  sources().clear();
}

}  // namespace nv::display::detail
