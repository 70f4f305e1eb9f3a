// Glyph colouring: gradients, glow and outline built from the coverage.
#include "glyph_look.h"

#include <algorithm>
#include <cmath>

namespace fontbake {

namespace {

// Turns a glyph's coverage into a coloured tile made of two layers. The face is the coverage
// itself, tinted by a vertical gradient; behind it lies a widened copy of the coverage, blurred as
// well for the glow. Every step works on row-major float fields of the same padded size, so the
// output of one can feed the next. Whatever spreads beyond the padding is cut off at the tile
// edge.
struct Rgb {
  float r, g, b;
};

// Clamping t gives rows below the baseline the plain bottom colour and rows above the cap height
// the plain top colour.
Rgb mix(Rgb a, Rgb b, float t) {
  t = std::clamp(t, 0.f, 1.f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Coverage copied into a larger field with `pad` empty pixels on each side.
std::vector<float> padded(const RasterGlyph& g, int pad, int w, int h) {
  std::vector<float> a(static_cast<size_t>(w) * h, 0.f);
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x)
      a[static_cast<size_t>(y + pad) * w + x + pad] =
          g.coverage[static_cast<size_t>(y) * g.width + x];
  return a;
}

// Largest coverage within a disc of `radius` pixels: a round-cornered outline.
std::vector<float> dilate(const std::vector<float>& a, int w, int h, float radius) {
  std::vector<float> out(a.size(), 0.f);
  int r = static_cast<int>(std::ceil(radius));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float m = 0.f;
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
          int sx = x + dx, sy = y + dy;
          if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
          float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
          // The weight falls from 1 to 0 across one pixel at the rim, which keeps the outline
          // smooth: with radius 2.2, a pixel 2 away counts 0.7 and one 3 away nothing.
          float edge = std::clamp(radius + 0.5f - d, 0.f, 1.f);
          m = std::max(m, a[static_cast<size_t>(sy) * w + sx] * edge);
        }
      out[static_cast<size_t>(y) * w + x] = m;
    }
  return out;
}

// Gaussian blur as a horizontal pass into tmp and a vertical pass from it, which equals a square
// kernel at far less cost. Sigma must be above 0; sigma 2 gives r 6 and 13 weights.
std::vector<float> blur(const std::vector<float>& a, int w, int h, float sigma) {
  int r = static_cast<int>(std::ceil(sigma * 3.f));
  std::vector<float> k(2 * r + 1);
  float sum = 0.f;
  for (int i = -r; i <= r; ++i) sum += k[i + r] = std::exp(-0.5f * i * i / (sigma * sigma));
  // The weights must add up to 1, or the blur would brighten or darken the field.
  for (auto& v : k) v /= sum;
  std::vector<float> tmp(a.size(), 0.f), out(a.size(), 0.f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float s = 0.f;
      for (int i = -r; i <= r; ++i)
        if (x + i >= 0 && x + i < w) s += k[i + r] * a[static_cast<size_t>(y) * w + x + i];
      tmp[static_cast<size_t>(y) * w + x] = s;
    }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float s = 0.f;
      for (int i = -r; i <= r; ++i)
        if (y + i >= 0 && y + i < h) s += k[i + r] * tmp[static_cast<size_t>(y + i) * w + x];
      out[static_cast<size_t>(y) * w + x] = s;
    }
  return out;
}

}  // namespace

// A glyph without pixels, such as a space, gives a 0 by 0 tile; the packer skips it and the
// description treats it as blank.
Tile paintGlyph(const RasterGlyph& g, Look look, int pad, int capHeight) {
  Tile t;
  if (g.width == 0 || g.height == 0) return t;
  t.width = g.width + 2 * pad;
  t.height = g.height + 2 * pad;
  int w = t.width, h = t.height;
  std::vector<float> fill = padded(g, pad, w, h);
  std::vector<float> back(fill.size(), 0.f);
  Rgb top{1, 1, 1}, bottom{1, 1, 1}, edge{0, 0, 0};
  switch (look) {
    case Look::Glow:
      top = {1.f, 1.f, 1.f};
      bottom = {0.80f, 0.93f, 1.f};
      edge = {0.25f, 0.85f, 1.f};
      // Widening by a pixel before the blur keeps the glow strong right at the glyph's edge.
      back = blur(dilate(fill, w, h, 1.f), w, h, 2.0f);
      for (auto& v : back) v = std::min(1.f, v * 0.85f);
      break;
    case Look::Gold:
      top = {1.f, 0.95f, 0.62f};
      bottom = {0.96f, 0.62f, 0.10f};
      edge = {0.30f, 0.13f, 0.02f};
      back = dilate(fill, w, h, 2.2f);
      break;
    case Look::Plain:
      break;
  }
  t.rgba.assign(static_cast<size_t>(w) * h * 4, 0.f);
  // Baseline row inside the tile; the gradient runs from it up to the cap height.
  int baseline = pad + g.top;
  for (int y = 0; y < h; ++y) {
    // With a cap height of 34, a row 17 above the baseline gets 0.5, halfway between the two
    // colours. The lower limit of 1 prevents a division by zero.
    float up = static_cast<float>(baseline - y) / std::max(1, capHeight);
    Rgb face = mix(bottom, top, up);
    for (int x = 0; x < w; ++x) {
      size_t i = static_cast<size_t>(y) * w + x;
      // The back layer gets only the share the face leaves open, so a + b cannot pass 1 and the
      // colours come out premultiplied.
      float a = fill[i], b = back[i] * (1.f - a);
      float* px = &t.rgba[i * 4];
      px[0] = face.r * a + edge.r * b;
      px[1] = face.g * a + edge.g * b;
      px[2] = face.b * a + edge.b * b;
      px[3] = a + b;
    }
  }
  return t;
}

}  // namespace fontbake
