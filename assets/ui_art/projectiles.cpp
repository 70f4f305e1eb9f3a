// UI art: shots, the rocket and the two beams. Player fire glows cyan and white and points
// right; enemy fire glows red and orange and points left, toward the player.
// Every projectile's sensor is its image rectangle, so the images are cropped close.
#include <algorithm>
#include <cmath>

#include "assets/ui_art/art.h"
#include "assets/ui_art/paint.h"

namespace nv::art {
namespace {

// A halo stretched into an ellipse.
void ellipseHalo(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c, double a,
                 double falloff = 2.0) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx / ry, 1);
  halo(cr, 0, 0, ry, c, a, falloff);
  cairo_restore(cr);
}

// A bolt: a long faint glow, a brighter body and a white-hot head at headX.
// dir = +1 when the bolt flies right (head at the right), -1 when it flies left.
void bolt(cairo_t* cr, double w, double h, int dir, Rgb glow, Rgb body) {
  const double cy = h / 2, headX = dir > 0 ? w - h * 0.55 : h * 0.55;
  ellipseHalo(cr, w / 2, cy, w / 2, h / 2, glow, 0.55, 1.6);
  // Tapered body from the tail to the head.
  const double tailX = dir > 0 ? h * 0.3 : w - h * 0.3;
  cairo_move_to(cr, tailX, cy);
  cairo_curve_to(cr, (tailX + headX) / 2, cy - h * 0.1, headX - dir * h * 0.3, cy - h * 0.26, headX,
                 cy - h * 0.26);
  cairo_arc(cr, headX, cy, h * 0.26, dir > 0 ? -M_PI / 2 : M_PI / 2,
            dir > 0 ? M_PI / 2 : 3 * M_PI / 2);
  cairo_curve_to(cr, headX - dir * h * 0.3, cy + h * 0.26, (tailX + headX) / 2, cy + h * 0.1, tailX,
                 cy);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(tailX, 0, headX, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, body.r, body.g, body.b, 0.0);
  cairo_pattern_add_color_stop_rgba(p, 0.6, body.r, body.g, body.b, 0.9);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 1);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  ellipseHalo(cr, headX, cy, h * 0.45, h * 0.32, pal::white, 1.0, 1.2);
}

void drawPlayerShot(cairo_t* cr) {
  bolt(cr, 48, 16, 1, pal::cyan, mix(pal::cyan, pal::white, 0.4));
}

void drawEnemyShot(cairo_t* cr) { bolt(cr, 44, 16, -1, hex(0xff3a2a), pal::amber); }

// A round spinning shot: a halo, a white core and a four-point glint (which shows the spin).
void orb(cairo_t* cr, double s, Rgb glow, Rgb core) {
  const double c = s / 2;
  halo(cr, c, c, c, glow, 0.8, 1.5);
  for (int i = 0; i < 2; ++i) {
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_rotate(cr, i * M_PI / 2 + 0.35);
    ellipseHalo(cr, 0, 0, c * 0.95, c * 0.16, core, 0.85, 1.3);
    cairo_restore(cr);
  }
  halo(cr, c, c, c * 0.42, pal::white, 1.0, 0.9);
}

void drawDroidShot(cairo_t* cr) { orb(cr, 24, pal::cyan, mix(pal::cyan, pal::white, 0.5)); }

void drawAimedShot(cairo_t* cr) { orb(cr, 28, pal::magenta, hex(0xff6a4a)); }

void drawRocket(cairo_t* cr) {
  const double w = 52, h = 20, cy = h / 2;
  // Exhaust glow at the tail.
  ellipseHalo(cr, 9, cy, 9, 7, pal::engine, 0.9, 1.3);
  halo(cr, 7, cy, 4, pal::white, 0.9, 1.0);
  // Fins.
  cairo_move_to(cr, 14, cy - 3);
  cairo_line_to(cr, 10, 1);
  cairo_line_to(cr, 20, cy - 3);
  cairo_move_to(cr, 14, cy + 3);
  cairo_line_to(cr, 10, h - 1);
  cairo_line_to(cr, 20, cy + 3);
  setColor(cr, pal::steelBlue);
  cairo_fill(cr);
  // Body and nose.
  cairo_move_to(cr, 13, cy - 4);
  cairo_line_to(cr, 38, cy - 4);
  cairo_curve_to(cr, 44, cy - 4, 48, cy - 2, w - 2, cy);
  cairo_curve_to(cr, 48, cy + 2, 44, cy + 4, 38, cy + 4);
  cairo_line_to(cr, 13, cy + 4);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - 4, 0, cy + 4);
  cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(p, 0.5, pal::hero.r, pal::hero.g, pal::hero.b);
  cairo_pattern_add_color_stop_rgb(p, 1, pal::steel.r, pal::steel.g, pal::steel.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Cyan band behind the nose.
  cairo_rectangle(cr, 34, cy - 4, 3, 8);
  setColor(cr, pal::cyan);
  cairo_fill(cr);
}

// A horizontal beam drawn pixel by pixel: a Gaussian glow around a flat white core.
// `taperRight` fades the last pixels of the right end (where it meets its gun).
void beam(cairo_t* cr, int w, int h, Rgb glow, Rgb core, double coreHalf, bool taperLeft,
          bool taperRight) {
  cairo_surface_t* s = cairo_get_target(cr);
  cairo_surface_flush(s);
  const double cy = (h - 1) / 2.0, sigma = h / 4.6;
  for (int y = 0; y < h; ++y) {
    double d = std::abs(y - cy);
    double g = std::exp(-d * d / (2 * sigma * sigma));
    double c = std::clamp((coreHalf + 0.5 - d), 0.0, 1.0);
    for (int x = 0; x < w; ++x) {
      // Slow bands of brighter energy along the beam.
      double band = 0.88 + 0.12 * std::sin(x * 0.09) * std::sin(x * 0.023 + 1.0);
      double end = 1.0;
      if (taperLeft) end = std::min(end, std::clamp(x / 24.0, 0.0, 1.0));
      if (taperRight) end = std::min(end, std::clamp((w - 1 - x) / 24.0, 0.0, 1.0));
      double a = std::max(g * band, c) * end;
      Rgb col = mix(glow, core, std::clamp(c + g * g * g * 0.6, 0.0, 1.0));
      double edge = 1 - std::pow(std::min(1.0, d / (h / 2.0)), 4);
      putPixel(s, x, y, col.r, col.g, col.b, a * edge);
    }
  }
  cairo_surface_mark_dirty(s);
}

}  // namespace

void addProjectileArt(std::vector<ArtPiece>& out) {
  out.push_back({"shot.png", 48, 16, drawPlayerShot});
  out.push_back({"shot2.png", 24, 24, drawDroidShot});
  out.push_back({"rocket.png", 52, 20, drawRocket});
  out.push_back({"laser.png", 512, 32,
                 [](cairo_t* cr) { beam(cr, 512, 32, pal::cyan, pal::white, 3.0, true, false); }});
  out.push_back({"enemyshot.png", 44, 16, drawEnemyShot});
  out.push_back({"enemyshot2.png", 28, 28, drawAimedShot});
  // 1024 wide: the laser gunner sets the beam's centre one image width left of its right
  // edge, so after the widening to 1.3 screen widths the beam ends near the gunner's centre.
  out.push_back({"redlaser.png", 1024, 40, [](cairo_t* cr) {
                   beam(cr, 1024, 40, hex(0xff2a1a), hex(0xffe0c8), 3.5, false, true);
                 }});
}

}  // namespace nv::art
