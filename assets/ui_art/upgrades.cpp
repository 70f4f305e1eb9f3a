// UI art: the four upgrade icons (weapon, armour, droid, laser). They sit in a 2 x 2 grid
// spaced by their own size, so all four share one size and leave a margin for their glow.
#include <cmath>

#include "assets/ui_art/art.h"
#include "assets/ui_art/paint.h"

namespace nv::art {
namespace {

const double S = 220;

// The shared tile: a glass square with a gold upgrade rim and a caption along the bottom.
void tile(cairo_t* cr, const char* caption) {
  pillButton(cr, 14, 14, S - 28, S - 28, 28, pal::gold);
  halo(cr, S / 2, S / 2 - 14, 80, pal::cyan, 0.18, 1.5);
  drawText(cr, caption, S / 2, S - 34, 22, pal::gold, hex(0x6a4a00), Align::Centre, 3);
}

void drawWeapon(cairo_t* cr) {
  tile(cr, "WEAPON");
  // Three bolts flying right in a fan.
  for (int i = -1; i <= 1; ++i) {
    double y = 96 + i * 30;
    double x0 = 52 + std::abs(i) * 12;
    cairo_move_to(cr, x0, y - i * 8);
    cairo_line_to(cr, x0 + 88, y);
    glowStroke(cr, pal::cyan, mix(pal::cyan, pal::white, 0.6), 12, 9);
    halo(cr, x0 + 92, y, 18, pal::white, 0.9, 1.3);
  }
}

void drawArmor(cairo_t* cr) {
  tile(cr, "ARMOR");
  // A shield with a bright rim and a centre ridge.
  auto shield = [&](double inset) {
    double l = 62 + inset, r = 158 - inset, t = 42 + inset, b = 158 - inset * 1.4;
    cairo_move_to(cr, S / 2, t);
    cairo_curve_to(cr, S / 2 + 22, t + 10, r - 10, t + 8, r, t + 6);
    cairo_curve_to(cr, r, t + 60, r - 18, b - 24, S / 2, b);
    cairo_curve_to(cr, l + 18, b - 24, l, t + 60, l, t + 6);
    cairo_curve_to(cr, l + 10, t + 8, S / 2 - 22, t + 10, S / 2, t);
    cairo_close_path(cr);
  };
  shield(0);
  cairo_pattern_t* p = cairo_pattern_create_linear(62, 42, 158, 158);
  cairo_pattern_add_color_stop_rgb(p, 0, pal::hero.r, pal::hero.g, pal::hero.b);
  cairo_pattern_add_color_stop_rgb(p, 1, pal::steelBlue.r, pal::steelBlue.g, pal::steelBlue.b);
  for (int i = 6; i >= 1; --i) {
    cairo_set_line_width(cr, i * 3);
    setColor(cr, pal::cyan, 0.07);
    cairo_stroke_preserve(cr);
  }
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  shield(12);
  setColor(cr, pal::cyan, 0.9);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_move_to(cr, S / 2, 62);
  cairo_line_to(cr, S / 2, 138);
  setColor(cr, pal::white, 0.8);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

void drawDroid(cairo_t* cr) {
  tile(cr, "DROID");
  // A round companion drone with a cyan eye and side fins.
  cairo_move_to(cr, 56, 112);
  cairo_line_to(cr, 78, 96);
  cairo_line_to(cr, 78, 126);
  cairo_close_path(cr);
  cairo_move_to(cr, 164, 112);
  cairo_line_to(cr, 142, 96);
  cairo_line_to(cr, 142, 126);
  cairo_close_path(cr);
  setColor(cr, pal::steel);
  cairo_fill(cr);
  cairo_move_to(cr, S / 2, 70);
  cairo_line_to(cr, S / 2, 46);
  setColor(cr, pal::steel);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  halo(cr, S / 2, 44, 14, pal::cyan, 1, 1.2);
  cairo_arc(cr, S / 2, 110, 40, 0, 2 * M_PI);
  cairo_pattern_t* body = cairo_pattern_create_radial(96, 92, 6, S / 2, 110, 42);
  cairo_pattern_add_color_stop_rgb(body, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(body, 0.6, pal::hero.r * 0.85, pal::hero.g * 0.9, pal::hero.b);
  cairo_pattern_add_color_stop_rgb(body, 1, pal::steelBlue.r, pal::steelBlue.g, pal::steelBlue.b);
  cairo_set_source(cr, body);
  cairo_fill(cr);
  cairo_pattern_destroy(body);
  cairo_arc(cr, S / 2 + 8, 110, 15, 0, 2 * M_PI);
  setColor(cr, pal::navy);
  cairo_fill(cr);
  halo(cr, S / 2 + 8, 110, 16, pal::cyan, 1, 1.0);
  halo(cr, S / 2 + 8, 110, 6, pal::white, 1, 1.0);
}

void drawLaser(cairo_t* cr) {
  tile(cr, "LASER");
  // A cannon on the left with a thick beam across the tile.
  cairo_move_to(cr, 84, 98);
  cairo_line_to(cr, 176, 98);
  glowStroke(cr, pal::cyan, pal::white, 18, 16);
  roundedRect(cr, 42, 78, 48, 40, 8);
  cairo_pattern_t* gun = cairo_pattern_create_linear(0, 78, 0, 118);
  cairo_pattern_add_color_stop_rgb(gun, 0, pal::hero.r, pal::hero.g, pal::hero.b);
  cairo_pattern_add_color_stop_rgb(gun, 1, pal::gunmetal.r, pal::gunmetal.g, pal::gunmetal.b);
  cairo_set_source(cr, gun);
  cairo_fill(cr);
  cairo_pattern_destroy(gun);
  halo(cr, 92, 98, 30, pal::white, 0.9, 1.4);
}

}  // namespace

void addUpgradeArt(std::vector<ArtPiece>& out) {
  out.push_back({"wpn.png", int(S), int(S), drawWeapon});
  out.push_back({"arm.png", int(S), int(S), drawArmor});
  out.push_back({"dro.png", int(S), int(S), drawDroid});
  out.push_back({"las.png", int(S), int(S), drawLaser});
}

}  // namespace nv::art
