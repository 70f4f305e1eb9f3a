// UI art: particle textures. Fire and debris carry their own colours; the sparks are white
// and grey because the effects tint them; smoke is grey. Every soft texture fades to zero
// well inside its edge so no square outline shows when particles grow.
#include <algorithm>
#include <cmath>
#include <functional>

#include "assets/ui_art/art.h"
#include "assets/ui_art/paint.h"

namespace nv::art {
namespace {

// Colour and alpha of one pixel from its distance to the centre (0 centre, 1 edge of the
// puff) and a noise value in [0, 1).
using PuffShade =
    std::function<void(double d, double n, double& r, double& g, double& b, double& a)>;

void puff(cairo_t* cr, int size, std::uint32_t seed, double scale, const PuffShade& shade) {
  cairo_surface_t* s = cairo_get_target(cr);
  cairo_surface_flush(s);
  const double c = (size - 1) / 2.0, radius = size * 0.47;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double dx = x - c, dy = y - c;
      double n = fractalNoise(x * scale / size, y * scale / size, 5, seed);
      // Noise pushes the edge in and out so the rim is lumpy, not a circle.
      double d = std::sqrt(dx * dx + dy * dy) / radius * (0.8 + 0.4 * n);
      double r = 0, g = 0, b = 0, a = 0;
      if (d < 1) shade(d, n, r, g, b, a);
      putPixel(s, x, y, r, g, b, a);
    }
  }
  cairo_surface_mark_dirty(s);
}

double smoothEdge(double d) {
  double t = std::clamp(1 - d, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

void drawFireballMedium(cairo_t* cr) {
  puff(cr, 128, 11, 6, [](double d, double n, double& r, double& g, double& b, double& a) {
    double heat = std::clamp(1.15 - d * 1.1 + (n - 0.5) * 0.6, 0.0, 1.0);
    Rgb c = heat > 0.5 ? mix(pal::engine, hex(0xffe08a), (heat - 0.5) * 2)
                       : mix(hex(0x8a1a08), pal::engine, heat * 2);
    r = c.r, g = c.g, b = c.b;
    a = smoothEdge(d) * (0.55 + 0.45 * n);
  });
}

void drawFireballBright(cairo_t* cr) {
  puff(cr, 128, 23, 5, [](double d, double n, double& r, double& g, double& b, double& a) {
    double heat = std::clamp(1.3 - d * 1.1 + (n - 0.5) * 0.5, 0.0, 1.0);
    Rgb c = heat > 0.6 ? mix(hex(0xffd060), hex(0xfffbe8), (heat - 0.6) / 0.4)
                       : mix(hex(0xff5a1a), hex(0xffd060), heat / 0.6);
    r = c.r, g = c.g, b = c.b;
    a = smoothEdge(d) * (0.7 + 0.3 * n);
  });
}

void drawFlare(cairo_t* cr) {
  const double c = 64;
  halo(cr, c, c, 62, hex(0xffc070), 0.55, 2.2);
  // Thin rays: long horizontal and vertical, short diagonals.
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_rotate(cr, i * M_PI / 4);
    double len = i % 2 ? 38 : 60;
    cairo_scale(cr, len / 2.5, 1);
    halo(cr, 0, 0, 2.5, hex(0xfff0d0), 0.9, 1.2);
    cairo_restore(cr);
  }
  halo(cr, c, c, 24, pal::white, 1.0, 1.4);
}

void drawSmokeLightDark(cairo_t* cr) {
  puff(cr, 128, 37, 5, [](double d, double n, double& r, double& g, double& b, double& a) {
    // Lit from above: lighter grey up top, darker under the puff.
    double v = 0.35 + 0.4 * n;
    r = g = b = v;
    a = smoothEdge(d) * (0.45 + 0.5 * n);
  });
  // A second pass shades the lower half darker.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 20, 0, 110);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.18);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.35);
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_pattern_destroy(p);
}

void drawHitSmoke(cairo_t* cr) {
  puff(cr, 100, 53, 4.5, [](double d, double n, double& r, double& g, double& b, double& a) {
    double v = 0.55 + 0.35 * n;
    r = g = b = v;
    a = smoothEdge(d) * (0.35 + 0.55 * n);
  });
}

// One streak pointing up: bright head at the top, fading tail below.
void streak(cairo_t* cr, double x, double top, double len, double width, double alpha) {
  cairo_save(cr);
  cairo_move_to(cr, x - width / 2, top + width / 2);
  cairo_line_to(cr, x + width / 2, top + width / 2);
  cairo_line_to(cr, x, top + len);
  cairo_close_path(cr);
  cairo_arc(cr, x, top + width / 2, width / 2, M_PI, 2 * M_PI);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, top + len);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.3, 0.9, 0.9, 0.9, alpha * 0.7);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.7, 0.7, 0.7, 0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void drawSparks(cairo_t* cr) {
  // A small burst of streaks, all flying up (the effect turns the image to its motion).
  Rng rng(71);
  for (int i = 0; i < 9; ++i) {
    double x = 64 + rng.range(-26, 26);
    double len = rng.range(40, 90);
    double top = 64 - len * rng.range(0.4, 0.7);
    double w = rng.range(2.5, 5);
    cairo_save(cr);
    cairo_translate(cr, x, top + len / 2);
    cairo_rotate(cr, (x - 64) / 200.0);
    cairo_translate(cr, -x, -(top + len / 2));
    halo(cr, x, top + w, w * 3, pal::white, 0.35, 1.5);
    streak(cr, x, top, len, w, 1.0);
    cairo_restore(cr);
  }
}

void drawSpark(cairo_t* cr) {
  // 8 x 32, pivot at the middle of the bottom edge; the head leads at the top.
  halo(cr, 4, 5, 4, pal::white, 0.6, 1.3);
  streak(cr, 4, 1, 30, 4.5, 1.0);
  halo(cr, 4, 4, 2, pal::white, 1.0, 0.8);
}

void drawShipPart(cairo_t* cr) {
  // A torn hull shard: steel plate with a hot glowing edge.
  cairo_move_to(cr, 5, 2);
  cairo_line_to(cr, 13, 6);
  cairo_line_to(cr, 14, 18);
  cairo_line_to(cr, 10, 30);
  cairo_line_to(cr, 3, 25);
  cairo_line_to(cr, 2, 12);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(2, 2, 14, 30);
  cairo_pattern_add_color_stop_rgb(p, 0, pal::hero.r, pal::hero.g, pal::hero.b);
  cairo_pattern_add_color_stop_rgb(p, 0.5, pal::steel.r, pal::steel.g, pal::steel.b);
  cairo_pattern_add_color_stop_rgb(p, 1, pal::gunmetal.r, pal::gunmetal.g, pal::gunmetal.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  setColor(cr, pal::engine, 0.9);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_move_to(cr, 4, 14);
  cairo_line_to(cr, 12, 16);
  setColor(cr, pal::navy, 0.6);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void drawRockPart(cairo_t* cr) {
  cairo_move_to(cr, 9, 3);
  cairo_line_to(cr, 22, 4);
  cairo_line_to(cr, 29, 13);
  cairo_line_to(cr, 25, 27);
  cairo_line_to(cr, 12, 29);
  cairo_line_to(cr, 3, 19);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(6, 3, 26, 29);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.62, 0.56, 0.52);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.24, 0.21, 0.22);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  setColor(cr, hex(0x1a1416), 0.7);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // Facet lines and a lit ridge.
  cairo_move_to(cr, 9, 3);
  cairo_line_to(cr, 16, 15);
  cairo_line_to(cr, 29, 13);
  cairo_move_to(cr, 16, 15);
  cairo_line_to(cr, 12, 29);
  setColor(cr, hex(0xd8ccc0), 0.45);
  cairo_stroke(cr);
}

}  // namespace

void addParticleArt(std::vector<ArtPiece>& out) {
  out.push_back({"shipPart.png", 16, 32, drawShipPart});
  out.push_back({"fireball_medium.png", 128, 128, drawFireballMedium});
  out.push_back({"fireball_bright.png", 128, 128, drawFireballBright});
  out.push_back({"flare.png", 128, 128, drawFlare});
  out.push_back({"smoke1_light_dark.png", 128, 128, drawSmokeLightDark});
  out.push_back({"sparks1.png", 128, 128, drawSparks});
  out.push_back({"rockPart.png", 32, 32, drawRockPart});
  out.push_back({"smoke_.png", 100, 100, drawHitSmoke});
  out.push_back({"spark.png", 8, 32, drawSpark});
}

}  // namespace nv::art
