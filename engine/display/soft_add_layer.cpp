// The software renderer's additive layer: sprites summed by hand, scaled up and added straight
// into the output surface.
#include "engine/display/soft_add_layer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/display/display_private.h"

namespace nv::display {
namespace {
SDL_Surface*& headlessTarget() {
  static SDL_Surface* s = nullptr;
  return s;
}

// A texture's pixels with their colour already times their alpha (0x00RRGGBB, 0 where clear):
// the additive blend adds colour x alpha x tint, so a sprite pixel is three multiplies.
struct Premultiplied {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
};
// Never destroyed (see turned_copies.cpp); keyed by the loaded pixels, which live as long as
// their texture.
std::unordered_map<const SDL_Surface*, Premultiplied>& premultiplied() {
  static auto* m = new std::unordered_map<const SDL_Surface*, Premultiplied>;
  return *m;
}

const Premultiplied* premultipliedOf(SDL_Texture* tex) {
  const SDL_Surface* loaded = detail::spritePixels(tex);
  if (!loaded || loaded->w <= 0 || loaded->h <= 0) return nullptr;
  auto [it, made] = premultiplied().try_emplace(loaded);
  Premultiplied& p = it->second;
  if (made) {
    SDL_Surface* s =
        SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(loaded), SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return nullptr;  // an empty entry: tried once
    p.w = s->w;
    p.h = s->h;
    p.px.resize(size_t(p.w) * p.h);
    for (int y = 0; y < p.h; ++y) {
      const auto* row =
          reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < p.w; ++x)
        p.px[size_t(y) * p.w + x] = detail::premultipliedPixel(row[x]) & 0xffffffu;
    }
    SDL_FreeSurface(s);
  }
  return p.px.empty() ? nullptr : &p;
}

// Per channel min(255, p + q) on 0x00RRGGBB words.
inline uint32_t addSaturated(uint32_t p, uint32_t q) {
  const uint32_t rb = (p & 0xff00ffu) + (q & 0xff00ffu);
  const uint32_t g = (p & 0xff00u) + (q & 0xff00u);
  uint32_t s = (rb & 0xff00ffu) | (g & 0xff00u);
  const uint32_t over = (rb & 0x1000100u) | (g & 0x10000u);  // a channel's carry
  s |= (over - (over >> 8)) & 0xff00ffu;                     // carry -> 255 in red and blue
  s |= ((g & 0x10000u) - ((g & 0x10000u) >> 8)) & 0xff00u;   // and in green
  return s;
}

// (1 - f) p + f q per channel of 0x00RRGGBB words, f in 256ths.
inline uint32_t mix(uint32_t p, uint32_t q, uint32_t f) {
  const uint32_t rb = ((p & 0xff00ffu) * (256 - f) + (q & 0xff00ffu) * f) >> 8;
  const uint32_t g = ((p & 0xff00u) * (256 - f) + (q & 0xff00u) * f) >> 8;
  return (rb & 0xff00ffu) | (g & 0xff00u);
}

// The columns of [0, n) whose pixel centres x + 0.5 give a sample s = s0 + ds (x + 0.5) within
// [0, size): from lo up to (not including) hi.
void spanWithin(double s0, double ds, double size, int& lo, int& hi) {
  if (std::fabs(ds) < 1e-12) {
    if (!(s0 + 0.0 * ds >= 0 && s0 < size)) hi = lo;
    return;
  }
  double a = (0 - s0) / ds - 0.5, b = (size - s0) / ds - 0.5;
  if (a > b) std::swap(a, b);
  // Whole columns strictly inside; the loop clamps the sample at the very edges.
  lo = std::max(lo, int(std::ceil(a)));
  hi = std::min(hi, int(std::floor(b)) + 1);
}
}  // namespace

void setSoftwareTarget(SDL_Surface* target) { headlessTarget() = target; }
SDL_Surface* softwareTarget() { return headlessTarget(); }

void detail::dropSoftAddLayerPixels() { premultiplied().clear(); }

SDL_Surface* detail::softwareOutput(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 ||
      !(info.flags & SDL_RENDERER_SOFTWARE) || SDL_GetRenderTarget(renderer))
    return nullptr;
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  SDL_Surface* s = window ? SDL_GetWindowSurface(window) : headlessTarget();
  // 32-bit pixels with red, green and blue where ARGB8888 keeps them (X11's RGB888 too).
  if (!s || s->format->BytesPerPixel != 4 || s->format->Rmask != 0xff0000u ||
      s->format->Gmask != 0xff00u || s->format->Bmask != 0xffu)
    return nullptr;
  return s;
}

bool SoftAddLayer::usable(SDL_Renderer* renderer) {
  return detail::softwareOutput(renderer) != nullptr;
}

bool SoftAddLayer::hasPixels(SDL_Texture* tex) { return tex && premultipliedOf(tex); }

void SoftAddLayer::begin(int w, int h) {
  w_ = std::max(0, w);
  h_ = std::max(0, h);
  px_.assign(size_t(w_) * h_, 0);
}

void SoftAddLayer::sprite(SDL_Texture* tex, const Affine& m, uint8_t r, uint8_t g, uint8_t b,
                          uint8_t a) {
  const Premultiplied* p = premultipliedOf(tex);
  if (!p || w_ <= 0 || h_ <= 0 || a == 0 || (r | g | b) == 0) return;
  Affine inv;
  if (!m.invert(inv)) return;
  // The sprite's box on the layer.
  double xs[4], ys[4];
  m.apply(0, 0, xs[0], ys[0]);
  m.apply(p->w, 0, xs[1], ys[1]);
  m.apply(p->w, p->h, xs[2], ys[2]);
  m.apply(0, p->h, xs[3], ys[3]);
  const int x0 = std::max(0, int(std::floor(*std::min_element(xs, xs + 4))));
  const int x1 = std::min(w_, int(std::ceil(*std::max_element(xs, xs + 4))));
  const int y0 = std::max(0, int(std::floor(*std::min_element(ys, ys + 4))));
  const int y1 = std::min(h_, int(std::ceil(*std::max_element(ys, ys + 4))));
  if (x0 >= x1 || y0 >= y1) return;
  // Channel factors in 256ths, tint x alpha / 255^2.
  const uint32_t fa = a;
  const uint32_t fr = (uint32_t(r) * fa * 256u + 32512u) / 65025u;
  const uint32_t fg = (uint32_t(g) * fa * 256u + 32512u) / 65025u;
  const uint32_t fb = (uint32_t(b) * fa * 256u + 32512u) / 65025u;
  const int tw = p->w, th = p->h;
  const int32_t umax = (tw << 16) - 1, vmax = (th << 16) - 1;
  const uint32_t* src = p->px.data();
  for (int y = y0; y < y1; ++y) {
    const double cy = y + 0.5;
    // The texel point of the row's pixel centres: (u0 + du (x + 0.5), v0 + dv (x + 0.5)).
    const double u0 = inv.c * cy + inv.e, v0 = inv.d * cy + inv.f;
    int lo = x0, hi = x1;
    spanWithin(u0, inv.a, tw, lo, hi);
    spanWithin(v0, inv.b, th, lo, hi);
    if (lo >= hi) continue;
    int32_t u = int32_t(std::lround((u0 + inv.a * (lo + 0.5)) * 65536.0));
    int32_t v = int32_t(std::lround((v0 + inv.b * (lo + 0.5)) * 65536.0));
    const int32_t du = int32_t(std::lround(inv.a * 65536.0)),
                  dv = int32_t(std::lround(inv.b * 65536.0));
    uint32_t* out = px_.data() + size_t(y) * w_;
    int x = lo;
#if defined(__SSE2__)
    // The tint as 16-bit lane factors: one multiply for the three channels, the bytes added
    // saturated.
    const __m128i tint = _mm_set_epi16(0, 0, 0, 0, 0, short(fr), short(fg), short(fb));
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    for (; x < hi; ++x, u += du, v += dv) {
      const int iu = std::clamp(u, 0, umax) >> 16, iv = std::clamp(v, 0, vmax) >> 16;
      const uint32_t c = src[iv * tw + iu];
      if (!c) continue;
      const __m128i add = _mm_srli_epi16(
          _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(c)), zero), tint),
                        half),
          8);
      out[x] = uint32_t(_mm_cvtsi128_si32(
          _mm_adds_epu8(_mm_cvtsi32_si128(int(out[x])), _mm_packus_epi16(add, zero))));
    }
#endif
    for (; x < hi; ++x, u += du, v += dv) {
      const int iu = std::clamp(u, 0, umax) >> 16, iv = std::clamp(v, 0, vmax) >> 16;
      const uint32_t c = src[iv * tw + iu];
      if (!c) continue;
      const uint32_t add = (((c >> 16) * fr + 128) >> 8) << 16 |
                           ((((c >> 8) & 255) * fg + 128) >> 8) << 8 |
                           (((c & 255) * fb + 128) >> 8);
      out[x] = addSaturated(out[x], add);
    }
  }
}

bool SoftAddLayer::addTo(SDL_Renderer* renderer, int outW, int outH) {
  if (w_ <= 0 || h_ <= 0 || outW <= 0 || outH <= 0) return false;
  SDL_RenderFlush(renderer);  // what SDL still holds lies under the layer
  SDL_Surface* s = detail::softwareOutput(renderer);
  if (!s) return false;
  SDL_Rect clip{0, 0, std::min(outW, s->w), std::min(outH, s->h)};
  if (SDL_RenderIsClipEnabled(renderer)) {
    SDL_Rect c;
    SDL_RenderGetClipRect(renderer, &c);
    if (!SDL_IntersectRect(&clip, &c, &clip)) return true;
  }
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  // Linear scaling: output pixel centres mapped onto the layer, layer pixel centres at
  // whole + 0.5, the edges held. Columns are mixed once per layer row, rows per output row.
  const double kx = double(w_) / outW, ky = double(h_) / outH;
  std::vector<int> col(size_t(clip.w));
  std::vector<uint32_t> colF(size_t(clip.w));
  for (int i = 0; i < clip.w; ++i) {
    const double sx = std::clamp((clip.x + i + 0.5) * kx - 0.5, 0.0, double(w_ - 1));
    col[i] = std::min(int(sx), w_ - 2 < 0 ? 0 : w_ - 2);
    colF[i] = w_ < 2 ? 0 : uint32_t(std::lround((sx - col[i]) * 256));
  }
  rowA_.resize(size_t(clip.w));
  rowB_.resize(size_t(clip.w));
#if defined(__SSE2__)
  // Each column's two weights as 16-bit lanes, (256 - f) for its left layer pixel and f for
  // the right: the pair is read in one load and mixed in one multiply.
  weights_.resize(size_t(clip.w) * 8);
  for (int i = 0; i < clip.w; ++i)
    for (int k = 0; k < 8; ++k)
      weights_[size_t(i) * 8 + k] = uint16_t(k < 4 ? 256 - colF[i] : colF[i]);
#endif
  auto widen = [&](int ly, std::vector<uint32_t>& into) {
    const uint32_t* row = px_.data() + size_t(ly) * w_;
    int i = 0;
#if defined(__SSE2__)
    // Two columns at a time, the same sums as mix.
    const __m128i zero = _mm_setzero_si128();
    const auto* wt = reinterpret_cast<const __m128i*>(weights_.data());
    for (; w_ >= 2 && i + 2 <= clip.w; i += 2) {
      auto weighed = [&](int k) {
        const __m128i pair = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + col[k]));
        return _mm_mullo_epi16(_mm_unpacklo_epi8(pair, zero), _mm_loadu_si128(wt + k));
      };
      const __m128i a = weighed(i), b = weighed(i + 1);
      const __m128i sum =
          _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b)), 8);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(into.data() + i), _mm_packus_epi16(sum, zero));
    }
#endif
    for (; i < clip.w; ++i) {
      const int c = col[i];
      into[i] = w_ < 2 ? row[0] : mix(row[c], row[c + 1], colF[i]);
    }
  };
  int haveA = -1, haveB = -1;
  for (int y = clip.y; y < clip.y + clip.h; ++y) {
    const double sy = std::clamp((y + 0.5) * ky - 0.5, 0.0, double(h_ - 1));
    const int r0 = std::min(int(sy), std::max(0, h_ - 2)), r1 = std::min(r0 + 1, h_ - 1);
    const uint32_t f = h_ < 2 ? 0 : uint32_t(std::lround((sy - r0) * 256));
    if (haveA != r0) {
      if (haveB == r0) {
        std::swap(rowA_, rowB_);
        std::swap(haveA, haveB);
      } else {
        widen(r0, rowA_);
        haveA = r0;
      }
    }
    if (haveB != r1) {
      widen(r1, rowB_);
      haveB = r1;
    }
    auto* out =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch) + clip.x;
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time, the same sums: 16-bit lanes for the mix, bytes added saturated
    // (the layer's top byte is 0, so the output's stays).
    const __m128i wa = _mm_set1_epi16(short(256 - f)), wb = _mm_set1_epi16(short(f)),
                  zero = _mm_setzero_si128();
    for (; i + 4 <= clip.w; i += 4) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rowA_.data() + i));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rowB_.data() + i));
      auto half = [&](__m128i pa, __m128i pb) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(pa, wa), _mm_mullo_epi16(pb, wb)), 8);
      };
      const __m128i lo = half(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero));
      const __m128i hi = half(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero));
      auto* o = reinterpret_cast<__m128i*>(out + i);
      _mm_storeu_si128(o, _mm_adds_epu8(_mm_loadu_si128(o), _mm_packus_epi16(lo, hi)));
    }
#endif
    for (; i < clip.w; ++i) {
      const uint32_t add = f == 0 ? rowA_[i] : mix(rowA_[i], rowB_[i], f);
      if (add) out[i] = (out[i] & 0xff000000u) | addSaturated(out[i] & 0xffffffu, add);
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return true;
}

}  // namespace nv::display
