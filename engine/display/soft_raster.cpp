// Small pictures drawn straight into the software renderer's surface, under any turn and scale,
// sampled linearly as a GPU samples them (texel centres at half texels, clamped at the edges,
// each pixel whose centre the picture covers). SDL's software renderer would draw them by
// nearest texel: its triangles sample so, and its turned copies could only be made in steps.
// Colours blend as SDL's modes do on the GPU; the screen blend in one pass on premultiplied
// colour, as the GPU renderers draw it (screen_blend.cpp).
#include <SDL.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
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

#if defined(__SSE2__)
// The same sums as mix and blendPixel, two output pixels at a time, each channel in a 16-bit
// lane (every product and sum there stays under 65536, so the results are the same to the bit).
inline __m128i div255x(__m128i x) {
  const __m128i t = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
inline __m128i mixx(__m128i p, __m128i q, __m128i f) {
  const __m128i g = _mm_sub_epi16(_mm_set1_epi16(256), f);
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(p, g), _mm_mullo_epi16(q, f)), 8);
}
// Two pixels' words as eight lanes.
inline __m128i widen(Uint32 p0, Uint32 p1) {
  return _mm_unpacklo_epi8(_mm_cvtsi64_si128(int64_t(p0) | int64_t(p1) << 32), _mm_setzero_si128());
}
// Each pixel's lane n (0 blue .. 3 alpha) in all four of its lanes.
template <int n>
inline __m128i spread(__m128i x) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(n, n, n, n)),
                             _MM_SHUFFLE(n, n, n, n));
}

// Two output pixels at out under texels a, b, c, d (pixel 0 in the low half of each word
// pair), mixed by fx, fy; tint t: lanes blue, green, red, alpha.
template <BlendMode kBlend>
inline void blendTwo(Uint32* out, const Uint32 a[2], const Uint32 b[2], const Uint32 c[2],
                     const Uint32 d[2], const Uint32 fx[2], const Uint32 fy[2], __m128i t) {
  const __m128i f = _mm_set_epi16(short(fx[1]), short(fx[1]), short(fx[1]), short(fx[1]),
                                  short(fx[0]), short(fx[0]), short(fx[0]), short(fx[0]));
  const __m128i g = _mm_set_epi16(short(fy[1]), short(fy[1]), short(fy[1]), short(fy[1]),
                                  short(fy[0]), short(fy[0]), short(fy[0]), short(fy[0]));
  const __m128i top = mixx(widen(a[0], a[1]), widen(b[0], b[1]), f);
  const __m128i bottom = mixx(widen(c[0], c[1]), widen(d[0], d[1]), f);
  const __m128i sample = mixx(top, bottom, g);
  // Blue, green, red times the tint; alpha times the tint's alpha.
  const __m128i tinted = div255x(_mm_mullo_epi16(sample, t));
  int64_t dst;
  std::memcpy(&dst, out, 8);
  const __m128i dw = _mm_unpacklo_epi8(_mm_cvtsi64_si128(dst), _mm_setzero_si128());
  const __m128i colour = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  const __m128i m255 = _mm_set1_epi16(255);
  __m128i v;
  if constexpr (kBlend == BlendMode::Add) {
    const __m128i k = _mm_and_si128(div255x(_mm_mullo_epi16(tinted, spread<3>(tinted))), colour);
    const __m128i sum = _mm_adds_epu8(_mm_cvtsi64_si128(dst), _mm_packus_epi16(k, k));
    const int64_t both = _mm_cvtsi128_si64(sum);
    std::memcpy(out, &both, 8);
    return;
  } else if constexpr (kBlend == BlendMode::Normal) {
    const __m128i sa = spread<3>(tinted);
    v = div255x(
        _mm_add_epi16(_mm_mullo_epi16(tinted, sa), _mm_mullo_epi16(dw, _mm_sub_epi16(m255, sa))));
  } else if constexpr (kBlend == BlendMode::Multiply) {
    v = div255x(_mm_mullo_epi16(tinted, dw));
  } else {  // Screen: the colour times the tint, then times the tint's alpha
    const __m128i k = div255x(_mm_mullo_epi16(tinted, spread<3>(t)));
    v = _mm_add_epi16(dw, div255x(_mm_mullo_epi16(k, _mm_sub_epi16(m255, dw))));
  }
  v = _mm_or_si128(_mm_and_si128(v, colour), _mm_andnot_si128(colour, dw));  // alpha kept
  const int64_t both = _mm_cvtsi128_si64(_mm_packus_epi16(v, v));
  std::memcpy(out, &both, 8);
}
#endif

template <BlendMode kBlend>
void fill(SDL_Surface* target, const SDL_Rect& box, const SDL_Surface* src, const double inv[6],
          const Uint32 tint[3], Uint32 ta) {
  const int tw = src->w, th = src->h;
  const auto* pix = static_cast<const Uint8*>(src->pixels);
  const int sp = src->pitch;
  const int64_t uin = int64_t(tw) << 16, vin = int64_t(th) << 16;
  const int64_t umax = int64_t(tw - 1) << 16, vmax = int64_t(th - 1) << 16;
  const int64_t du = std::llround(inv[0] * 65536.0), dv = std::llround(inv[3] * 65536.0);
#if defined(__SSE2__)
  const __m128i t = _mm_set_epi16(short(ta), short(tint[0]), short(tint[1]), short(tint[2]),
                                  short(ta), short(tint[0]), short(tint[1]), short(tint[2]));
#endif
  auto inside = [&](int64_t u, int64_t v) { return u >= 0 && v >= 0 && u < uin && v < vin; };
  // The four texels round the point (u, v), texel centres at half texels, and the fractions.
  auto texels = [&](int64_t u, int64_t v, Uint32& a, Uint32& b, Uint32& c, Uint32& d, Uint32& fx,
                    Uint32& fy) {
    const int64_t su = std::clamp<int64_t>(u - 32768, 0, umax);
    const int64_t sv = std::clamp<int64_t>(v - 32768, 0, vmax);
    const int ix = int(su >> 16), iy = int(sv >> 16);
    fx = Uint32(su >> 8) & 255;
    fy = Uint32(sv >> 8) & 255;
    const int ix1 = std::min(ix + 1, tw - 1), iy1 = std::min(iy + 1, th - 1);
    const auto* r0 = reinterpret_cast<const Uint32*>(pix + iy * sp);
    const auto* r1 = reinterpret_cast<const Uint32*>(pix + iy1 * sp);
    a = r0[ix], b = r0[ix1], c = r1[ix], d = r1[ix1];
  };
  for (int y = box.y; y < box.y + box.h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
    const double px = box.x + 0.5, py = y + 0.5;
    int64_t u = std::llround((inv[0] * px + inv[1] * py + inv[2]) * 65536.0);
    int64_t v = std::llround((inv[3] * px + inv[4] * py + inv[5]) * 65536.0);
    const int end = box.x + box.w;
    for (int x = box.x; x < end;) {
#if defined(__SSE2__)
      if (x + 1 < end && inside(u, v) && inside(u + du, v + dv)) {
        Uint32 a[2], b[2], c[2], d[2], fx[2], fy[2];
        texels(u, v, a[0], b[0], c[0], d[0], fx[0], fy[0]);
        texels(u + du, v + dv, a[1], b[1], c[1], d[1], fx[1], fy[1]);
        if (kBlend == BlendMode::Multiply ||
            ((a[0] | b[0] | c[0] | d[0] | a[1] | b[1] | c[1] | d[1]) >> 24) != 0)
          blendTwo<kBlend>(row + x, a, b, c, d, fx, fy, t);
        x += 2, u += 2 * du, v += 2 * dv;
        continue;
      }
#endif
      if (inside(u, v)) {
        Uint32 a, b, c, d, fx, fy;
        texels(u, v, a, b, c, d, fx, fy);
        // Clear texels leave the pixel as it is (Multiply darkens it even so).
        if (kBlend == BlendMode::Multiply || ((a | b | c | d) >> 24) != 0)
          row[x] = blendPixel<kBlend>(row[x], mix(mix(a, b, fx), mix(c, d, fx), fy), tint, ta);
      }
      ++x, u += du, v += dv;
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
