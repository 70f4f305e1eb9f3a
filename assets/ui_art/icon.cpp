// The window icon: the player's ship heading right out of a dark tile, its engine burning.
#include <cairo.h>

#include <cmath>

#include "assets/ui_art/art.h"
#include "assets/ui_art/paint.h"

namespace nv::art {
namespace {

void drawWindowIcon(cairo_t* cr) {
  // 128 x 128: a rounded navy tile with a soft violet glow behind the ship.
  roundedRect(cr, 4, 4, 120, 120, 24);
  cairo_pattern_t* tile = cairo_pattern_create_linear(0, 4, 0, 124);
  cairo_pattern_add_color_stop_rgb(tile, 0, pal::navyLight.r, pal::navyLight.g, pal::navyLight.b);
  cairo_pattern_add_color_stop_rgb(tile, 1, pal::navy.r, pal::navy.g, pal::navy.b);
  cairo_set_source(cr, tile);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(tile);
  setColor(cr, pal::cyan, 0.8);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  halo(cr, 70, 64, 52, pal::violetNebula, 0.9, 1.4);

  // A few stars streaming past.
  Rng rng(17);
  for (int i = 0; i < 14; ++i) {
    const double x = rng.range(14, 114), y = rng.range(14, 114), len = rng.range(3, 10);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + len, y);
    setColor(cr, pal::hero, rng.range(0.25, 0.7));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
  }

  // The engine flame, then the hull over it.
  halo(cr, 30, 64, 20, pal::engine, 0.9, 1.2);
  cairo_move_to(cr, 40, 56);
  cairo_line_to(cr, 12, 64);
  cairo_line_to(cr, 40, 72);
  cairo_close_path(cr);
  glowFill(cr, pal::engine, pal::amber, 5);

  cairo_move_to(cr, 108, 64);  // nose
  cairo_line_to(cr, 62, 48);
  cairo_line_to(cr, 48, 26);  // upper wing tip
  cairo_line_to(cr, 36, 30);
  cairo_line_to(cr, 42, 54);
  cairo_line_to(cr, 36, 64);
  cairo_line_to(cr, 42, 74);
  cairo_line_to(cr, 36, 98);  // lower wing tip
  cairo_line_to(cr, 48, 102);
  cairo_line_to(cr, 62, 80);
  cairo_close_path(cr);
  cairo_pattern_t* hull = cairo_pattern_create_linear(0, 26, 0, 102);
  cairo_pattern_add_color_stop_rgb(hull, 0, pal::hero.r, pal::hero.g, pal::hero.b);
  cairo_pattern_add_color_stop_rgb(hull, 0.5, pal::steel.r, pal::steel.g, pal::steel.b);
  cairo_pattern_add_color_stop_rgb(hull, 1, pal::gunmetal.r, pal::gunmetal.g, pal::gunmetal.b);
  cairo_set_source(cr, hull);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(hull);
  setColor(cr, pal::cyan, 0.9);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);

  // Cockpit glass.
  cairo_move_to(cr, 92, 64);
  cairo_line_to(cr, 70, 57);
  cairo_line_to(cr, 66, 64);
  cairo_line_to(cr, 70, 71);
  cairo_close_path(cr);
  glowFill(cr, pal::cyan, pal::diamond, 4);
}

}  // namespace

void addIconArt(std::vector<ArtPiece>& out) {
  out.push_back({"window_icon.png", 128, 128, drawWindowIcon});
}

}  // namespace nv::art
