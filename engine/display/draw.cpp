// Drawing: walks the tree in order and batches quads into SDL_RenderGeometry calls.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/display/display.h"
#include "engine/display/display_private.h"
#include "engine/display/sprite.h"

namespace nv {

namespace display {
// Turns the display's object trees into SDL draw calls. draw() clears the output, maps content to
// pixels and walks the stage, then the overlay, while each visible object that is not a group
// draws itself into one shared DrawList. Triangles collect there until the texture, the blend mode
// or the tint of a screen blend changes, so code that draws directly has to flush() first to keep
// the painting order. On a software renderer quad() first tries such a direct copy for textured
// quads. hitTest() composes the same transforms but visits the trees from front to back.
SDL_Renderer* currentRenderer();
}

namespace {
// Screen is drawn in two passes (screen_blend.cpp); this is its second, additive one.
SDL_BlendMode sdlBlend(BlendMode m) {
  switch (m) {
    case BlendMode::Add:
    case BlendMode::Screen:
      return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply:
      return SDL_BLENDMODE_MOD;
    default:
      return SDL_BLENDMODE_BLEND;
  }
}
// Clamping comes first so the cast stays in range; adding 0.5 rounds to nearest, so 0.5 gives
// 127.5 + 0.5 = 128.
uint8_t toByte(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); }

// One copy. The software renderer's scaled copy of a blended (or tinted) picture stretches it
// into a scratch surface of the drawn size and blends that in; drawn where no edge or clip cuts
// it, the stretch is made once for that size (scaled_copies.cpp) and only the blend is left.
void copyOnce(SDL_Renderer* r, SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst,
              bool software) {
  // The rectangle as the software renderer takes it: each figure cut to a whole number.
  const int x = int(dst.x), y = int(dst.y), w = int(dst.w), h = int(dst.h);
  SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  Uint8 cr = 255, cg = 255, cb = 255, ca = 255;
  Uint32 format = 0;
  SDL_Rect clip;
  SDL_Surface* target = nullptr;
  if (software && w > 0 && h > 0 && (w != src.w || h != src.h) &&
      SDL_GetTextureScaleMode(tex, &scaleMode) == 0 && scaleMode != SDL_ScaleModeNearest &&
      SDL_GetTextureBlendMode(tex, &mode) == 0 && SDL_GetTextureColorMod(tex, &cr, &cg, &cb) == 0 &&
      SDL_GetTextureAlphaMod(tex, &ca) == 0 &&
      SDL_QueryTexture(tex, &format, nullptr, nullptr, nullptr) == 0 &&
      (target = display::detail::softwareTarget(r, clip)) != nullptr &&
      // Only where the renderer would stretch into a scratch surface before blending.
      (mode != SDL_BLENDMODE_NONE || cr != 255 || cg != 255 || cb != 255 || ca != 255 ||
       format != target->format->format) &&
      x >= clip.x && y >= clip.y && x + w <= clip.x + clip.w && y + h <= clip.y + clip.h) {
    if (SDL_Texture* scaled = display::detail::scaledCopy(r, tex, src, w, h)) {
      SDL_SetTextureBlendMode(scaled, mode);
      SDL_SetTextureColorMod(scaled, cr, cg, cb);
      SDL_SetTextureAlphaMod(scaled, ca);
      const SDL_Rect all{0, 0, w, h};
      const SDL_FRect at{dst.x, dst.y, float(w), float(h)};
      SDL_RenderCopyF(r, scaled, &all, &at);
      return;
    }
  }
  SDL_RenderCopyF(r, tex, &src, &dst);
}

// An unturned copy with what lies outside the output cut off first: for a scaled copy that
// crosses an edge, the software renderer scales the whole picture into a scratch surface and
// only then clips. The texels kept are rounded to whole ones (a shift under half a texel).
void copyClipped(SDL_Renderer* r, SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst,
                 int outW, int outH, bool software) {
  if (outW <= 0 || outH <= 0 || dst.w <= 0 || dst.h <= 0 ||
      (dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= outW && dst.y + dst.h <= outH)) {
    copyOnce(r, tex, src, dst, software);
    return;
  }
  const double x0 = std::max<double>(dst.x, 0), y0 = std::max<double>(dst.y, 0);
  const double x1 = std::min<double>(dst.x + dst.w, outW),
               y1 = std::min<double>(dst.y + dst.h, outH);
  if (x1 <= x0 || y1 <= y0) return;
  const double kx = src.w / double(dst.w), ky = src.h / double(dst.h);  // texels per pixel
  const long u0 = std::lround(src.x + (x0 - dst.x) * kx),
             u1 = std::lround(src.x + (x1 - dst.x) * kx);
  const long v0 = std::lround(src.y + (y0 - dst.y) * ky),
             v1 = std::lround(src.y + (y1 - dst.y) * ky);
  if (u1 <= u0 || v1 <= v0) return;
  const SDL_Rect part{int(u0), int(v0), int(u1 - u0), int(v1 - v0)};
  const SDL_FRect into{float(x0), float(y0), float(x1 - x0), float(y1 - y0)};
  copyOnce(r, tex, part, into, software);
}
}  // namespace

bool DrawList::copyRotated(SDL_Texture* tex, BlendMode blend, const Affine& w, double x0, double y0,
                           double x1, double y1, const Color& c, double u0, double v0, double u1,
                           double v1) {
  // The software renderer fills turned triangles one pixel at a time; its rotating copy is far
  // faster. Usable when the transform is a rotation of an unskewed, unmirrored scale.
  double sx = std::hypot(w.a, w.b), sy = std::hypot(w.c, w.d);
  if (sx < 1e-9 || sy < 1e-9) return true;  // nothing to draw
  if (std::fabs(w.a * w.c + w.b * w.d) > 1e-6 * sx * sy || w.a * w.d - w.b * w.c <= 0) return false;
  flush();
  int tw = 1, th = 1;
  SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  SDL_Rect src{int(std::lround(u0 * tw)), int(std::lround(v0 * th)),
               int(std::lround((u1 - u0) * tw)), int(std::lround((v1 - v0) * th))};
  double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, wx, wy;
  w.apply(cx, cy, wx, wy);
  double dw = (x1 - x0) * sx * scale, dh = (y1 - y0) * sy * scale;
  SDL_FRect dst{float(wx * scale + offsetX - dw / 2), float(wy * scale + offsetY - dh / 2),
                float(dw), float(dh)};
  double angle = std::atan2(w.b, w.a) * 180.0 / M_PI;
  if (outWidth > 0 && outHeight > 0) {
    // Wholly off the output: SDL would still turn every pixel of it before clipping.
    const double rad = angle * M_PI / 180.0, ca = std::fabs(std::cos(rad)),
                 sa = std::fabs(std::sin(rad));
    const double rx = (std::fabs(dw) * ca + std::fabs(dh) * sa) / 2;
    const double ry = (std::fabs(dw) * sa + std::fabs(dh) * ca) / 2;
    const double mx = dst.x + dw / 2, my = dst.y + dh / 2;
    if (mx + rx < 0 || my + ry < 0 || mx - rx > outWidth || my - ry > outHeight) return true;
  }
  const uint8_t r = toByte(c.r), g = toByte(c.g), b = toByte(c.b), a = toByte(c.a);
  // An opaque picture (a JPEG background) drawn untinted covers what is under it: a plain copy
  // gives the same pixels as blending, without the per-pixel blend.
  Uint32 format = 0;
  const bool opaquePicture = blend == BlendMode::Normal && r == 255 && g == 255 && b == 255 &&
                             SDL_QueryTexture(tex, &format, nullptr, nullptr, nullptr) == 0 &&
                             !SDL_ISPIXELFORMAT_ALPHA(format);
  const bool opaque = opaquePicture && a == 255;
  // Turned by whole right angles (side panels): a plain copy of a copy turned beforehand.
  const double quarters = std::round(angle / 90);
  const int q = (int(quarters) % 4 + 4) % 4;
  SDL_Texture* quarterTex = angle != 0 && q != 0 && std::fabs(angle - quarters * 90) < 1e-9
                                ? display::detail::quarterTurned(renderer, tex, q)
                                : nullptr;
  auto copy = [&](SDL_Texture* t, SDL_BlendMode mode, Uint8 cr, Uint8 cg, Uint8 cb, Uint8 ca) {
    if (t == tex && quarterTex) t = quarterTex;
    SDL_SetTextureBlendMode(t, mode);
    SDL_SetTextureColorMod(t, cr, cg, cb);
    SDL_SetTextureAlphaMod(t, ca);
    if (angle == 0) {
      copyClipped(renderer, t, src, dst, outWidth, outHeight, softwareRenderer);
    } else if (t == quarterTex) {
      const SDL_Rect qs = q == 1   ? SDL_Rect{th - src.y - src.h, src.x, src.h, src.w}
                          : q == 2 ? SDL_Rect{tw - src.x - src.w, th - src.y - src.h, src.w, src.h}
                                   : SDL_Rect{src.y, tw - src.x - src.w, src.h, src.w};
      const float qw = q == 2 ? dst.w : dst.h, qh = q == 2 ? dst.h : dst.w;
      const SDL_FRect qd{dst.x + dst.w / 2 - qw / 2, dst.y + dst.h / 2 - qh / 2, qw, qh};
      copyClipped(renderer, t, qs, qd, outWidth, outHeight, softwareRenderer);
    } else {
      SDL_RenderCopyExF(renderer, t, &src, &dst, angle, nullptr, SDL_FLIP_NONE);
    }
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    ++drawCalls;
  };
  if (blend == BlendMode::Screen) {
    if (SDL_Texture* dark = display::detail::screenDarkening(renderer, tex, r, g, b))
      copy(dark, SDL_BLENDMODE_MUL, a, a, a, a);
    copy(tex, SDL_BLENDMODE_ADD, r, g, b, a);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  } else if (!(opaquePicture && angle != 0 &&
               display::detail::drawTurnedOpaque(renderer, display::detail::textureSurface(tex),
                                                 src, dst.x + dw / 2, dst.y + dh / 2, dw, dh, angle,
                                                 outWidth, outHeight, a))) {
    copy(tex, opaque ? SDL_BLENDMODE_NONE : sdlBlend(blend), r, g, b, a);
  } else {
    ++drawCalls;
  }
  return true;
}

bool DrawList::smoothQuad(SDL_Texture* tex, BlendMode blend, const Affine& w, double x0, double y0,
                          double x1, double y1, const Color& c) {
  using display::detail::kMaxTurnedSize;
  if (!softwareRenderer || !tex || !renderer) return false;
  int tw = 0, th = 0;
  if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0 || tw > kMaxTurnedSize ||
      th > kMaxTurnedSize || tw <= 0 || th <= 0)
    return false;
  // Texel (u, v) to output pixels.
  const double ku = (x1 - x0) / tw, kv = (y1 - y0) / th;
  const double m[6] = {
      scale * w.a * ku, scale * w.c * kv, scale * (w.a * x0 + w.c * y0 + w.e) + offsetX,
      scale * w.b * ku, scale * w.d * kv, scale * (w.b * x0 + w.d * y0 + w.f) + offsetY};
  if (outWidth > 0 && outHeight > 0) {  // wholly off the output: nothing to draw
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    for (int k = 0; k < 4; ++k) {
      const double u = k == 1 || k == 2 ? tw : 0, v = k >= 2 ? th : 0;
      const double p[2] = {m[0] * u + m[1] * v + m[2], m[3] * u + m[4] * v + m[5]};
      for (int i = 0; i < 2; ++i) lo[i] = std::min(lo[i], p[i]), hi[i] = std::max(hi[i], p[i]);
    }
    if (hi[0] < 0 || hi[1] < 0 || lo[0] > outWidth || lo[1] > outHeight) return true;
  }
  flush();
  SDL_Rect clip;
  if (SDL_Surface* target = display::detail::softwareTarget(renderer, clip))
    if (display::detail::rasterQuad(target, clip, tex, m, toByte(c.r), toByte(c.g), toByte(c.b),
                                    toByte(c.a), blend))
      return true;
  return turnedCopy(tex, blend, w, x0, y0, x1, y1, c);
}

bool DrawList::turnedCopy(SDL_Texture* tex, BlendMode blend, const Affine& w, double x0, double y0,
                          double x1, double y1, const Color& c) {
  using display::detail::kTurnSteps;
  int tw = 0, th = 0;
  if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return false;
  const double sx = std::hypot(w.a, w.b), sy = std::hypot(w.c, w.d);
  if (sx < 1e-9 || sy < 1e-9) return true;  // nothing to draw
  if (std::fabs(w.a * w.c + w.b * w.d) > 1e-6 * sx * sy || w.a * w.d - w.b * w.c <= 0) return false;
  // Output pixels per texture pixel, the same both ways: a turned copy scales only evenly.
  const double fx = (x1 - x0) * sx * scale / tw, fy = (y1 - y0) * sy * scale / th;
  if (!(fx > 0 && fy > 0) || std::fabs(fx - fy) > 0.01 * std::max(fx, fy)) return false;
  const double f = (fx + fy) / 2;
  int step = int(std::lround(std::atan2(w.b, w.a) / (2 * M_PI) * kTurnSteps)) % kTurnSteps;
  if (step < 0) step += kTurnSteps;
  int cw = tw, ch = th;
  SDL_Texture* copy = step == 0 ? tex : display::detail::turnedCopy(renderer, tex, step, cw, ch);
  if (!copy) return false;
  double mx, my;
  w.apply((x0 + x1) / 2, (y0 + y1) / 2, mx, my);
  mx = mx * scale + offsetX;
  my = my * scale + offsetY;
  const double hw = cw * f / 2, hh = ch * f / 2;
  if (outWidth > 0 && outHeight > 0 &&
      (mx + hw < 0 || my + hh < 0 || mx - hw > outWidth || my - hh > outHeight))
    return true;  // wholly off the output
  flush();
  const SDL_FRect dst{float(mx - hw), float(my - hh), float(2 * hw), float(2 * hh)};
  const Uint8 r = toByte(c.r), g = toByte(c.g), b = toByte(c.b), a = toByte(c.a);
  auto blit = [&](SDL_Texture* t, SDL_BlendMode mode, Uint8 cr, Uint8 cg, Uint8 cb, Uint8 ca) {
    SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(t, &scaleMode);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);  // as the triangle filler samples
    SDL_SetTextureBlendMode(t, mode);
    SDL_SetTextureColorMod(t, cr, cg, cb);
    SDL_SetTextureAlphaMod(t, ca);
    copyClipped(renderer, t, SDL_Rect{0, 0, cw, ch}, dst, outWidth, outHeight, false);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    SDL_SetTextureScaleMode(t, scaleMode);
    ++drawCalls;
  };
  if (blend == BlendMode::Screen) {
    SDL_Texture* dark = display::detail::screenDarkening(renderer, tex, r, g, b);
    int dw = cw, dh = ch;
    if (dark && step != 0) dark = display::detail::turnedCopy(renderer, dark, step, dw, dh);
    if (dark && dw == cw && dh == ch) blit(dark, SDL_BLENDMODE_MUL, a, a, a, a);
  }
  blit(copy, sdlBlend(blend), r, g, b, a);
  if (copy == tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  return true;
}

void DrawList::quad(SDL_Texture* tex, BlendMode blend, const Affine& w, double x0, double y0,
                    double x1, double y1, const Color& c, double u0, double v0, double u1,
                    double v1) {
  // The software renderer gets whole images as (turned) copies: its triangle filler is slow,
  // and triangles split for it would leave hairline cracks where split edges meet.
  if (softwareRenderer && tex && copyRotated(tex, blend, w, x0, y0, x1, y1, c, u0, v0, u1, v1))
    return;
  DrawVertex v[6];
  double px[4], py[4];
  w.apply(x0, y0, px[0], py[0]);
  w.apply(x1, y0, px[1], py[1]);
  w.apply(x1, y1, px[2], py[2]);
  w.apply(x0, y1, px[3], py[3]);
  const double us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
  // Two triangles sharing the diagonal from corner 0 to corner 2. The corners are still in content
  // units; triangles() maps them to pixels.
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (int i = 0; i < 6; ++i) {
    int k = order[i];
    v[i] = {static_cast<float>(px[k]), static_cast<float>(py[k]), static_cast<float>(c.r),
            static_cast<float>(c.g),   static_cast<float>(c.b),   static_cast<float>(c.a),
            static_cast<float>(us[k]), static_cast<float>(vs[k])};
  }
  triangles(tex, blend, v, 6);
}

namespace {
DrawVertex mid(const DrawVertex& a, const DrawVertex& b) {
  auto m = [](float p, float q) { return (p + q) * 0.5f; };
  return {m(a.x, b.x), m(a.y, b.y), m(a.r, b.r), m(a.g, b.g),
          m(a.b, b.b), m(a.a, b.a), m(a.u, b.u), m(a.v, b.v)};
}
float len2(const DrawVertex& a, const DrawVertex& b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// Output pixels beyond any real drawing: a corner out there (or no number at all) comes from a
// broken value, such as a bar scaled by absurd hit points, and halving a triangle that size down
// to the renderer's edge limit would not end in time.
constexpr float kMaxDrawCoordinate = 1e7f;
// Halvings that bring the largest drawable triangle down to the smallest edge limit, with room.
constexpr int kMaxSplitDepth = 64;

bool drawable(const DrawVertex& v) {
  return std::fabs(v.x) <= kMaxDrawCoordinate && std::fabs(v.y) <= kMaxDrawCoordinate;
}

// Said once a run: such a shape is met again every frame.
void skipUndrawable(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
  static bool told = false;
  if (told) return;
  told = true;
  char where[160];
  std::snprintf(where, sizeof where, "(%g, %g), (%g, %g), (%g, %g)", a.x, a.y, b.x, b.y, c.x, c.y);
  log("display", std::string("a shape too large to draw is left out: a triangle at ") + where);
}
}  // namespace

// The three arrays must grow together, two floats, two floats and four bytes per vertex: flush()
// takes the vertex count from xy_ alone.
void DrawList::push(const DrawVertex& v) {
  xy_.push_back(v.x);
  xy_.push_back(v.y);
  uv_.push_back(v.u);
  uv_.push_back(v.v);
  rgba_.push_back(toByte(v.r));
  rgba_.push_back(toByte(v.g));
  rgba_.push_back(toByte(v.b));
  rgba_.push_back(toByte(v.a));
}

void DrawList::pushSplit(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
  // Halving the longest edge until every edge fits, depth first on a stack of its own: the
  // pieces wholly off the output are dropped on the way, so even a shape far larger than the
  // output ends in a few pieces per halving.
  struct Piece {
    DrawVertex a, b, c;
    int depth;
  };
  Piece stack[kMaxSplitDepth + 2];
  int top = 0;
  stack[top++] = {a, b, c, 0};
  const float limit = static_cast<float>(maxEdge) * maxEdge;
  while (top > 0) {
    const Piece p = stack[--top];
    if (outWidth > 0 && outHeight > 0) {  // wholly off the output: nothing to draw
      if ((p.a.x < 0 && p.b.x < 0 && p.c.x < 0) || (p.a.y < 0 && p.b.y < 0 && p.c.y < 0)) continue;
      if (p.a.x > outWidth && p.b.x > outWidth && p.c.x > outWidth) continue;
      if (p.a.y > outHeight && p.b.y > outHeight && p.c.y > outHeight) continue;
    }
    if (!drawable(p.a) || !drawable(p.b) || !drawable(p.c) || p.depth > kMaxSplitDepth) {
      skipUndrawable(p.a, p.b, p.c);
      continue;
    }
    const float ab = len2(p.a, p.b), bc = len2(p.b, p.c), ca = len2(p.c, p.a);
    if (maxEdge <= 0 || (ab <= limit && bc <= limit && ca <= limit)) {
      push(p.a);
      push(p.b);
      push(p.c);
    } else if (ab >= bc && ab >= ca) {  // halve the longest edge
      const DrawVertex m = mid(p.a, p.b);
      stack[top++] = {m, p.b, p.c, p.depth + 1};
      stack[top++] = {p.a, m, p.c, p.depth + 1};
    } else if (bc >= ca) {
      const DrawVertex m = mid(p.b, p.c);
      stack[top++] = {p.a, m, p.c, p.depth + 1};
      stack[top++] = {p.a, p.b, m, p.depth + 1};
    } else {
      const DrawVertex m = mid(p.c, p.a);
      stack[top++] = {m, p.b, p.c, p.depth + 1};
      stack[top++] = {p.a, p.b, m, p.depth + 1};
    }
  }
}

void DrawList::triangles(SDL_Texture* tex, BlendMode blend, const DrawVertex* v, int count) {
  if (tex != tex_ || blend != blend_) {
    flush();
    tex_ = tex;
    blend_ = blend;
  }
  const bool screenInTwo = blend == BlendMode::Screen && !screenInOnePass();
  for (int i = 0; i + 2 < count; i += 3) {
    if (screenInTwo) {
      // Each triangle darkened and lit before the next: batched, the darkening of all would
      // come before the light of any, and overlapping ones would come out too bright. The
      // darkening pass differs by tint, too.
      flush();
      screenTint_ = uint32_t(toByte(v[i].r)) << 16 | uint32_t(toByte(v[i].g)) << 8 | toByte(v[i].b);
    }
    DrawVertex tri[3];
    for (int k = 0; k < 3; ++k) {
      tri[k] = v[i + k];
      tri[k].x = static_cast<float>(v[i + k].x * scale + offsetX);
      tri[k].y = static_cast<float>(v[i + k].y * scale + offsetY);
    }
    pushSplit(tri[0], tri[1], tri[2]);
  }
}

bool DrawList::screenInOnePass() {
  if (screenOnePass_ < 0)
    screenOnePass_ = renderer && display::detail::screenInOnePass(renderer) ? 1 : 0;
  return screenOnePass_ == 1;
}

void DrawList::flush() {
  if (xy_.empty() || !renderer) {
    xy_.clear();
    uv_.clear();
    rgba_.clear();
    return;
  }
  int n = static_cast<int>(xy_.size() / 2);
  SDL_Texture* tex = tex_;
  if (blend_ == BlendMode::Screen && screenInOnePass()) {
    SDL_Texture* lit = tex ? display::detail::screenPremultiplied(renderer, tex)
                           : display::detail::screenWhite(renderer);
    if (lit) {
      // The tint premultiplied by the alpha, as the texture's colour is.
      dark_.resize(rgba_.size());
      for (size_t i = 0; i + 3 < rgba_.size(); i += 4) {
        const unsigned a = rgba_[i + 3];
        for (size_t c = 0; c < 3; ++c) dark_[i + c] = uint8_t((rgba_[i + c] * a + 127) / 255);
        dark_[i + 3] = uint8_t(a);
      }
      SDL_SetTextureBlendMode(lit, display::detail::screenBlendMode());
      SDL_RenderGeometryRaw(renderer, lit, xy_.data(), 2 * sizeof(float),
                            reinterpret_cast<const SDL_Color*>(dark_.data()), 4, uv_.data(),
                            2 * sizeof(float), n, nullptr, 0, 0);
      ++drawCalls;
      xy_.clear();
      uv_.clear();
      rgba_.clear();
      return;
    }
  }
  if (blend_ == BlendMode::Screen) {
    // The darkening pass, d (1 - k), from the texture's darkening for this tint and the alpha.
    if (!tex) tex = display::detail::screenWhite(renderer);
    const Uint8 tr = screenTint_ >> 16, tg = (screenTint_ >> 8) & 255, tb = screenTint_ & 255;
    if (SDL_Texture* dark = display::detail::screenDarkening(renderer, tex, tr, tg, tb)) {
      dark_.resize(rgba_.size());
      for (size_t i = 0; i + 3 < rgba_.size(); i += 4)
        dark_[i] = dark_[i + 1] = dark_[i + 2] = dark_[i + 3] = rgba_[i + 3];
      SDL_SetTextureBlendMode(dark, SDL_BLENDMODE_MUL);
      SDL_RenderGeometryRaw(renderer, dark, xy_.data(), 2 * sizeof(float),
                            reinterpret_cast<const SDL_Color*>(dark_.data()), 4, uv_.data(),
                            2 * sizeof(float), n, nullptr, 0, 0);
      ++drawCalls;
    }
  }
  if (tex) {
    // An opaque picture (a JPEG background) drawn untinted covers what is under it: a plain copy
    // gives the same pixels and spares the renderer reading back and blending every pixel.
    bool opaque = blend_ == BlendMode::Normal;
    Uint32 format = 0;
    if (opaque)
      opaque = SDL_QueryTexture(tex, &format, nullptr, nullptr, nullptr) == 0 &&
               !SDL_ISPIXELFORMAT_ALPHA(format) &&
               std::all_of(rgba_.begin(), rgba_.end(), [](uint8_t v) { return v == 255; });
    SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : sdlBlend(blend_));
  } else {
    SDL_SetRenderDrawBlendMode(renderer, sdlBlend(blend_));
  }
  SDL_RenderGeometryRaw(renderer, tex, xy_.data(), 2 * sizeof(float),
                        reinterpret_cast<const SDL_Color*>(rgba_.data()), 4, uv_.data(),
                        2 * sizeof(float), n, nullptr, 0, 0);
  ++drawCalls;
  xy_.clear();
  uv_.clear();
  rgba_.clear();
}

void DrawList::line(double x0, double y0, double x1, double y1, double width, const Color& c) {
  double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
  // A line without length has no direction, and the division below would be by zero.
  if (len <= 0) return;
  // Half the width along the normal: from (0, 0) to (10, 0) with width 2 the corners lie at y = 1
  // and y = -1. The ends are not extended.
  double nx = -dy / len * width / 2, ny = dx / len * width / 2;
  const double px[4] = {x0 + nx, x1 + nx, x1 - nx, x0 - nx},
               py[4] = {y0 + ny, y1 + ny, y1 - ny, y0 - ny};
  const int order[6] = {0, 1, 2, 0, 2, 3};
  DrawVertex v[6];
  for (int i = 0; i < 6; ++i) {
    int k = order[i];
    v[i] = {float(px[k]), float(py[k]), float(c.r), float(c.g), float(c.b), float(c.a), 0, 0};
  }
  triangles(nullptr, BlendMode::Normal, v, 6);
}

void Image::drawSelf(DrawList& list, const Affine& world, double alpha) {
  double x0, y0, x1, y1;
  localBounds(x0, y0, x1, y1);
  SDL_Texture* tex = display::sdlTexture(texture);
  Color c = fill;
  // alpha already holds the object's own alpha and its parents', multiplied by drawTree(), so only
  // the fill's is added in here.
  c.a *= alpha;
  if (!tex) {  // missing image: a visible magenta placeholder
    c = {1, 0, 1, 0.6 * alpha};
  }
  list.quad(tex, blendMode, world, x0, y0, x1, y1, c);
}

void Rect::drawSelf(DrawList& list, const Affine& world, double alpha) {
  double x0, y0, x1, y1;
  localBounds(x0, y0, x1, y1);
  Color c = fill;
  c.a *= alpha;
  list.quad(nullptr, blendMode, world, x0, y0, x1, y1, c);
}

namespace display {

namespace {
void drawTree(Object* o, const Affine& parentWorld, double parentAlpha, DrawList& list,
              DrawStats& stats) {
  // Returning here skips a hidden group's children too.
  if (!o->isVisible || o->alpha <= 0) return;
  Affine world = Affine::compose(parentWorld, o->localTransform());
  // Alpha multiplies down the tree: 0.5 inside a group at 0.5 draws at 0.25. Overlapping children
  // fade one by one, not as one flattened picture.
  double a = parentAlpha * std::clamp(o->alpha, 0.0, 1.0);
  if (o->kind == Kind::Group) {
    // Copy: a custom drawable must not change the tree, but be safe anyway.
    auto* g = static_cast<Group*>(o);
    for (Object* c : g->children()) drawTree(c, world, a, list, stats);
    return;
  }
  // Groups are not counted, but objects lying off the output are.
  ++stats.objects;
  o->drawSelf(list, world, a);
  // The outline follows the object's transform but keeps its own alpha, so faint objects show up
  // too. Its width of 1.5 is in content units and scales with the output.
  if (wireframe() && o->width > 0 && o->height > 0) {
    double x0, y0, x1, y1, px[4], py[4];
    o->localBounds(x0, y0, x1, y1);
    world.apply(x0, y0, px[0], py[0]);
    world.apply(x1, y0, px[1], py[1]);
    world.apply(x1, y1, px[2], py[2]);
    world.apply(x0, y1, px[3], py[3]);
    for (int i = 0; i < 4; ++i)
      list.line(px[i], py[i], px[(i + 1) % 4], py[(i + 1) % 4], 1.5, {1, 1, 1, 0.8});
  }
}
}  // namespace

DrawStats draw(int outW, int outH) {
  DrawStats stats;
  SDL_Renderer* r = currentRenderer();
  if (!r) return stats;
  Color bg = background();
  SDL_SetRenderDrawColor(r, toByte(bg.r), toByte(bg.g), toByte(bg.b), 255);
  SDL_RenderClear(r);
  Mapping m = mappingFor(outW, outH);
  DrawList list;
  list.renderer = r;
  list.scale = m.scale;
  list.offsetX = m.offsetX;
  list.offsetY = m.offsetY;
  list.outWidth = outW;
  list.outHeight = outH;
  SDL_RendererInfo info;
  list.softwareRenderer =
      SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  if (list.softwareRenderer) {
    list.maxEdge = 256;
    detail::ageScaledCopies();
  }
  detail::clipToLaidOutArea(r, m, outW, outH);
  drawTree(stage(), Affine{}, 1.0, list, stats);
  drawTree(overlay(), Affine{}, 1.0, list, stats);
  list.flush();
  SDL_RenderSetClipRect(r, nullptr);
  stats.drawCalls = list.drawCalls;
  return stats;
}

namespace {
// The world transform is built on the way down, as drawing builds it, rather than walking up
// from every object.
void hitTree(Object* o, const Affine& parentWorld, double cx, double cy,
             std::vector<Object*>& out) {
  bool shown = o->isVisible && o->alpha > 0;
  // isHitTestable lets a hidden object be hit although drawing skips it; a hidden group without it
  // shuts out its children as well.
  if (!shown && !o->isHitTestable) return;
  if (o->kind != Kind::Group && (o->width <= 0 || o->height <= 0)) return;
  const Affine world = Affine::compose(parentWorld, o->localTransform());
  if (o->kind == Kind::Group) {
    auto* g = static_cast<Group*>(o);
    size_t before = out.size();
    const auto& kids = g->children();
    // Backwards, because the last child is drawn on top and should be found first.
    for (size_t i = kids.size(); i-- > 0;) hitTree(kids[i], world, cx, cy, out);
    // A group is hit only through something inside it, and follows those hits in the list; the two
    // roots are never reported.
    if (out.size() > before && o != stage() && o != overlay()) out.push_back(o);
    return;
  }
  Affine inv;
  // An object scaled to nothing has no inverse, so no point can lie in it.
  if (!world.invert(inv)) return;
  double lx, ly, x0, y0, x1, y1;
  // Taking the point into the object's own space tests a turned object against its real shape
  // instead of the box around it; points on the edge count as inside.
  inv.apply(cx, cy, lx, ly);
  o->localBounds(x0, y0, x1, y1);
  if (lx >= x0 && lx <= x1 && ly >= y0 && ly <= y1) out.push_back(o);
}
}  // namespace

// A group follows its hit children. Objects that are invisible or at alpha 0 (and not
// isHitTestable) are skipped with their children. overlayOnly serves modal dialogs.
std::vector<Object*> hitTest(double cx, double cy, bool overlayOnly) {
  std::vector<Object*> out;
  hitTree(overlay(), Affine{}, cx, cy, out);
  if (!overlayOnly) hitTree(stage(), Affine{}, cx, cy, out);
  return out;
}

}  // namespace display
}  // namespace nv
