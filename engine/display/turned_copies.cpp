// Turned copies of small textures for the software renderer, where it draws into a texture (a
// layer) and particles cannot be drawn straight into its pixels (soft_raster.cpp). Its triangle
// filler costs far more a pixel than a blit, so a turned particle is drawn there as a blit of its
// texture turned beforehand to the nearest of kTurnSteps angles. Copies are made from the
// texture's loaded pixels when first asked for and kept until the display shuts down.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
                      double cx, double cy, double dw, double dh, double angle, int outW, int outH,
                      uint8_t alpha) {
  if (!renderer || !source || source->format->format != SDL_PIXELFORMAT_ARGB8888 || outW <= 0 ||
      outH <= 0 || dw <= 0 || dh <= 0 || src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 ||
      src.x + src.w > source->w || src.y + src.h > source->h)
    return false;
  // Straight into the software output where it can be reached (the picture is opaque: its
  // pixels replace what is there), else through a scratch texture clear around the picture.
  SDL_RenderFlush(renderer);
  SDL_Surface* direct = softwareOutput(renderer);
  SDL_Rect clip{0, 0, outW, outH};
  void* out = nullptr;
  int pitch = 0;
  if (direct) {
    clip.w = std::min(outW, direct->w);
    clip.h = std::min(outH, direct->h);
    if (SDL_RenderIsClipEnabled(renderer)) {
      SDL_Rect c;
      SDL_RenderGetClipRect(renderer, &c);
      if (!SDL_IntersectRect(&clip, &c, &clip)) return true;
    }
    if (SDL_MUSTLOCK(direct) && SDL_LockSurface(direct) != 0) return false;
    out = direct->pixels;
    pitch = direct->pitch;
  } else {
    Scratch& sc = scratch();
    if (!sc.texture || sc.w != outW || sc.h != outH) {
      if (sc.texture) SDL_DestroyTexture(sc.texture);
      sc = Scratch{};
      sc.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, outW, outH);
      if (!sc.texture) return false;
      sc.w = outW;
      sc.h = outH;
      SDL_SetTextureBlendMode(sc.texture, SDL_BLENDMODE_BLEND);
    }
    if (SDL_LockTexture(sc.texture, nullptr, &out, &pitch) != 0) return false;
  }
  // Each output pixel centre, turned back about (cx, cy) and scaled into the source part, gives
  // the texel point; the four texels round it are mixed. Steps along a row are constant, kept in
  // 16.16 fixed point.
  const double rad = angle * M_PI / 180.0, cs = std::cos(rad), sn = std::sin(rad);
  const double kx = src.w / dw, ky = src.h / dh;
  const double dudx = cs * kx, dvdx = -sn * ky;
  const int sp = source->pitch / 4;
  const auto* pix = static_cast<const Uint32*>(source->pixels) + src.y * sp + src.x;
  const int32_t umax = int32_t(src.w - 1) << 16, vmax = int32_t(src.h - 1) << 16;
  const int64_t uin = int64_t(src.w) << 16, vin = int64_t(src.h) << 16;
  const int64_t du = std::llround(dudx * 65536.0), dv = std::llround(dvdx * 65536.0);
  const int lastX = src.w - 1, lastY = src.h - 1;
  // Red and blue, then green, two channels a word.
  auto mix = [](Uint32 p, Uint32 q, Uint32 f) {
    const Uint32 rb = ((p & 0xff00ffu) * (256 - f) + (q & 0xff00ffu) * f) >> 8;
    const Uint32 g = ((p & 0xff00u) * (256 - f) + (q & 0xff00u) * f) >> 8;
    return (rb & 0xff00ffu) | (g & 0xff00u);
  };
  // Drawn in blocks of kBandRows rows by kBlockColumns columns: a turned row walks across many
  // source rows, and a block's texels stay in the cache while it is filled.
  constexpr int kBandRows = 16, kBlockColumns = 64;
  struct RowRun {
    int64_t u, v;  // the texel point of the row's pixel lo
    int lo, hi;    // the pixels whose point lies in the picture
    int ilo, ihi;  // of those, the ones whose four texels lie in it too
  };
  RowRun runs[kBandRows];
  static std::vector<Uint32> line;
  if (alpha != 255 && direct) line.resize(kBlockColumns);
  // Pixels [x, end) of a row from the texel point (u, v) of pixel x on. Inside (true_type): the
  // four texels round every point lie in the picture, no edge to hold.
  auto fill = [&](Uint32* row, int x, int end, int64_t u, int64_t v, auto inside) {
    // The four texels round a pixel's point and its weights in 256ths.
    auto texels = [&](int64_t pu, int64_t pv, Uint32* q, Uint32& fx, Uint32& fy) {
      int32_t su = int32_t(pu) - 32768, sv = int32_t(pv) - 32768;
      if constexpr (!decltype(inside)::value) {
        su = std::clamp<int32_t>(su, 0, umax);
        sv = std::clamp<int32_t>(sv, 0, vmax);
      }
      const int ix = su >> 16, iy = sv >> 16;
      fx = Uint32(su >> 8) & 255;
      fy = Uint32(sv >> 8) & 255;
      const Uint32* r0 = pix + iy * sp + ix;
      int right = 1, down = sp;
      if constexpr (!decltype(inside)::value) right = ix < lastX, down = iy < lastY ? sp : 0;
      q[0] = r0[0], q[1] = r0[right], q[2] = r0[down], q[3] = r0[down + right];
    };
#if defined(__SSE2__)
    // Two pixels at a time, the same sums in 16-bit lanes.
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(256),
                  opaque = _mm_set1_epi32(int(0xff000000u));
    for (; x + 2 <= end; x += 2, u += 2 * du, v += 2 * dv) {
      Uint32 p[4], q[4], fx0, fy0, fx1, fy1;
      texels(u, v, p, fx0, fy0);
      texels(u + du, v + dv, q, fx1, fy1);
      auto pair = [&](int k) {
        return _mm_unpacklo_epi8(
            _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(p[k])), _mm_cvtsi32_si128(int(q[k]))), zero);
      };
      auto weights = [](Uint32 f0, Uint32 f1) {
        return _mm_set_epi16(short(f1), short(f1), short(f1), short(f1), short(f0), short(f0),
                             short(f0), short(f0));
      };
      auto blend = [&](__m128i a, __m128i b, __m128i w) {
        return _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(a, _mm_sub_epi16(full, w)), _mm_mullo_epi16(b, w)), 8);
      };
      const __m128i wx = weights(fx0, fx1), wy = weights(fy0, fy1);
      const __m128i top = blend(pair(0), pair(1), wx), bottom = blend(pair(2), pair(3), wx);
      const __m128i both = _mm_packus_epi16(blend(top, bottom, wy), zero);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(row + x), _mm_or_si128(both, opaque));
    }
#endif
    for (; x < end; ++x, u += du, v += dv) {
      Uint32 p[4], fx, fy;
      texels(u, v, p, fx, fy);
      row[x] = 0xff000000u | mix(mix(p[0], p[1], fx), mix(p[2], p[3], fx), fy);
    }
  };
  const int clipEnd = clip.x + clip.w;
  for (int band = clip.y; band < clip.y + clip.h; band += kBandRows) {
    const int rows = std::min(kBandRows, clip.y + clip.h - band);
    for (int r = 0; r < rows; ++r) {
      const int y = band + r;
      const double qx = 0.5 - cx, qy = y + 0.5 - cy;
      // Texel-space point of this row's first pixel centre, texel centres at whole numbers.
      const double u0 = (qx * cs + qy * sn) * kx + src.w / 2.0;
      const double v0 = (-qx * sn + qy * cs) * ky + src.h / 2.0;
      const int64_t ur = std::llround(u0 * 65536.0), vr = std::llround(v0 * 65536.0);
      // u and v step evenly along the row, so each keeps within its range over one run of x.
      int64_t lo = clip.x, hi = clipEnd;
      // Narrows [lo, hi) to the x with s0 + ds x in [0, size).
      auto within = [](int64_t s0, int64_t ds, int64_t size, int64_t& lo, int64_t& hi) {
        auto floorDiv = [](int64_t n, int64_t d) { return n / d - (n % d != 0 && n < 0); };
        if (ds > 0) {
          lo = std::max(lo, -floorDiv(s0, ds));  // ceil(-s0 / ds)
          hi = std::min(hi, -floorDiv(s0 - size, ds));
        } else if (ds < 0) {
          lo = std::max(lo, floorDiv(s0 - size, -ds) + 1);
          hi = std::min(hi, floorDiv(s0, -ds) + 1);
        } else if (s0 < 0 || s0 >= size) {
          hi = lo;
        }
      };
      within(ur, du, uin, lo, hi);
      within(vr, dv, vin, lo, hi);
      if (hi < lo) hi = lo;
      int64_t ilo = lo, ihi = hi;
      within(ur - 32768, du, umax, ilo, ihi);
      within(vr - 32768, dv, vmax, ilo, ihi);
      if (ihi < ilo) ihi = ilo;
      runs[r] = {ur + du * lo, vr + dv * lo, int(lo), int(hi), int(ilo), int(ihi)};
      if (!direct) {  // outside the picture: clear, so the copy leaves it as it is
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out) + y * pitch);
        for (int x = clip.x; x < int(lo); ++x) row[x] = 0;
        for (int x = int(hi); x < clipEnd; ++x) row[x] = 0;
      }
    }
    for (int bx = clip.x; bx < clipEnd; bx += kBlockColumns) {
      const int bxEnd = std::min(clipEnd, bx + kBlockColumns);
      for (int r = 0; r < rows; ++r) {
        const RowRun& run = runs[r];
        const int x0 = std::max(run.lo, bx), x1 = std::min(run.hi, bxEnd);
        if (x0 >= x1) continue;
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out) + (band + r) * pitch);
        auto at = [&](int x, int64_t& u, int64_t& v) {
          u = run.u + du * (x - run.lo);
          v = run.v + dv * (x - run.lo);
        };
        const int i0 = std::clamp(run.ilo, x0, x1), i1 = std::clamp(run.ihi, i0, x1);
        // Faded (alpha < 255): the picture's pixels into a line first, then mixed over what is
        // there, or given the alpha for the scratch copy's blend.
        Uint32* into = alpha == 255 || !direct ? row + x0 : line.data();
        int64_t u, v;
        at(x0, u, v);
        fill(into, 0, i0 - x0, u, v, std::false_type{});
        at(i0, u, v);
        fill(into, i0 - x0, i1 - x0, u, v, std::true_type{});
        at(i1, u, v);
        fill(into, i1 - x0, x1 - x0, u, v, std::false_type{});
        if (alpha == 255) continue;
        if (!direct) {
          for (int x = x0; x < x1; ++x) row[x] = (row[x] & 0xffffffu) | Uint32(alpha) << 24;
          continue;
        }
        const Uint32 f = alpha + (alpha >> 7);  // 256ths
        for (int x = x0; x < x1; ++x)
          row[x] = (row[x] & 0xff000000u) | mix(row[x], into[x - x0], f);
      }
    }
  }
  if (direct) {
    if (SDL_MUSTLOCK(direct)) SDL_UnlockSurface(direct);
    return true;
  }
  Scratch& sc = scratch();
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
