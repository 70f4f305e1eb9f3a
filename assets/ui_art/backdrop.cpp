// UI art: the front-end's animated background: the space picture that swings about the
// screen centre, and the star and cloud textures that stream out of it. The star and cloud
// textures are white and grey because the background tints them every frame.
#include <algorithm>
#include <cmath>

#include "assets/ui_art/art.h"
#include "assets/ui_art/paint.h"

namespace nv::art {
namespace {

// Square, so that at 1.25 screen widths it still covers the screen at every swing angle.
const int kSpaceSize = 1280;

void drawSpace(cairo_t* cr) {
  const int n = kSpaceSize;
  cairo_surface_t* s = cairo_get_target(cr);
  cairo_surface_flush(s);
  const double c = n / 2.0;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      double u = double(x) / n, v = double(y) / n;
      double d = std::hypot(x - c, y - c) / c;
      Rgb col = mix(pal::navyLight, pal::navy, std::clamp(d, 0.0, 1.0));
      // Three nebula layers, each a band of fractal noise in one palette colour.
      double a = fractalNoise(u * 3.0, v * 3.0, 6, 5);
      double b = fractalNoise(u * 2.2 + 7, v * 2.2 + 3, 6, 9);
      double r = fractalNoise(u * 4.0 + 2, v * 4.0 + 11, 5, 13);
      auto band = [](double t, double lo, double hi) {
        return std::clamp((t - lo) / (hi - lo), 0.0, 1.0);
      };
      double wa = band(a, 0.48, 0.78), wb = band(b, 0.5, 0.8), wr = band(r, 0.58, 0.82);
      col = mix(col, pal::violetNebula, wa * 0.85);
      col = mix(col, pal::teal, wb * 0.6);
      col = mix(col, pal::rose, wr * 0.5);
      // Fine dust brightens the densest parts.
      double dust = fractalNoise(u * 18, v * 18, 3, 17);
      double glow = (wa + wb) * 0.5 * dust * 0.25;
      putPixel(s, x, y, col.r + glow, col.g + glow, col.b + glow * 1.2, 1.0);
    }
  }
  cairo_surface_mark_dirty(s);
  // Stars: many faint points and a few bright ones with a glint.
  Rng rng(3);
  for (int i = 0; i < 1600; ++i) {
    double x = rng.range(0, n), y = rng.range(0, n), m = rng.next();
    double br = 0.25 + 0.75 * m * m * m;
    Rgb tint = mix(pal::hero, rng.next() < 0.5 ? pal::cyan : hex(0xffe6c0), rng.next() * 0.5);
    halo(cr, x, y, 1.2 + br * 2.2, tint, br, 1.6);
  }
  for (int i = 0; i < 24; ++i) {
    double x = rng.range(0, n), y = rng.range(0, n);
    halo(cr, x, y, 14, pal::cyan, 0.35, 2.0);
    halo(cr, x, y, 3, pal::white, 1.0, 1.0);
    for (int k = 0; k < 2; ++k) {
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_rotate(cr, k * M_PI / 2);
      cairo_scale(cr, 9, 1);
      halo(cr, 0, 0, 1.6, pal::white, 0.8, 1.2);
      cairo_restore(cr);
    }
  }
}

// A field of white star points on transparent; the middle is left empty because the
// texture grows out from the screen centre.
void drawStarField(cairo_t* cr, std::uint32_t seed, int count) {
  Rng rng(seed);
  const double c = 128;
  for (int i = 0; i < count; ++i) {
    double a = rng.range(0, 2 * M_PI), d = 26 + rng.next() * 96;
    double x = c + d * std::cos(a), y = c + d * std::sin(a), m = rng.next();
    double br = 0.35 + 0.65 * m * m;
    // Stars near the rim fade out so the square texture never shows its edge.
    double fade = std::clamp((124 - d) / 20.0, 0.0, 1.0);
    halo(cr, x, y, 1.0 + br * 1.8, pal::white, br * fade, 1.4);
  }
}

void drawStarCloud(cairo_t* cr) {
  cairo_surface_t* s = cairo_get_target(cr);
  cairo_surface_flush(s);
  const double c = 127.5;
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      double d = std::hypot(x - c, y - c) / 124.0;
      double n = fractalNoise(x / 48.0, y / 48.0, 6, 29);
      double wisps = std::clamp((n - 0.38) * 2.2, 0.0, 1.0);
      double t = std::clamp(1 - d, 0.0, 1.0);
      double a = wisps * t * t * 0.8;
      double v = 0.75 + 0.25 * n;
      putPixel(s, x, y, v, v, v, a);
    }
  }
  cairo_surface_mark_dirty(s);
}

}  // namespace

void addBackdropArt(std::vector<ArtPiece>& out) {
  out.push_back({"background_space2.jpg", kSpaceSize, kSpaceSize, drawSpace});
  out.push_back({"stars1.png", 256, 256, [](cairo_t* cr) { drawStarField(cr, 41, 70); }});
  out.push_back({"stars3.png", 256, 256, [](cairo_t* cr) { drawStarField(cr, 43, 45); }});
  out.push_back({"starcloud.png", 256, 256, drawStarCloud});
}

}  // namespace nv::art
