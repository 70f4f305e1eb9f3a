// UI art: the panel backing, the main-menu header and the mission-number window.
// The panel is turned by 90, 180 and 270 degrees and stretched on some screens, so its
// decoration is symmetric and has no up or down.
#include <cmath>

#include "assets/ui_art/art.h"
#include "assets/ui_art/paint.h"

namespace nv::art {
namespace {

// An L-shaped bracket at a corner; (dx, dy) point from the corner into the panel.
void cornerBracket(cairo_t* cr, double x, double y, double dx, double dy, double len) {
  cairo_move_to(cr, x + dx * len, y);
  cairo_line_to(cr, x, y);
  cairo_line_to(cr, x, y + dy * len);
  glowStroke(cr, pal::cyan, mix(pal::cyan, pal::white, 0.5), 3, 6);
}

void drawPanel(cairo_t* cr) {
  const double w = 640, h = 700, m = 14;
  glassPanel(cr, m, m, w - 2 * m, h - 2 * m, 42);
  // Faint scan lines inside the glass.
  cairo_save(cr);
  roundedRect(cr, m + 8, m + 8, w - 2 * m - 16, h - 2 * m - 16, 34);
  cairo_clip(cr);
  for (double y = m + 12; y < h - m; y += 6) {
    cairo_rectangle(cr, 0, y, w, 1);
  }
  setColor(cr, pal::cyan, 0.025);
  cairo_fill(cr);
  // A soft teal and violet glow in the middle gives the glass some depth.
  halo(cr, w / 2, h / 2, 300, pal::teal, 0.18, 1.6);
  cairo_restore(cr);
  const double in = m + 22, len = 60;
  cornerBracket(cr, in, in, 1, 1, len);
  cornerBracket(cr, w - in, in, -1, 1, len);
  cornerBracket(cr, in, h - in, 1, -1, len);
  cornerBracket(cr, w - in, h - in, -1, -1, len);
  // Small ticks in the middle of each edge.
  auto tick = [&](double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    glowStroke(cr, pal::cyan, pal::cyan, 2, 4);
  };
  tick(w / 2 - 40, m + 10, w / 2 + 40, m + 10);
  tick(w / 2 - 40, h - m - 10, w / 2 + 40, h - m - 10);
  tick(m + 10, h / 2 - 40, m + 10, h / 2 + 40);
  tick(w - m - 10, h / 2 - 40, w - m - 10, h / 2 + 40);
}

// A banner with clipped corners.
void chamferPath(cairo_t* cr, double x, double y, double w, double h, double c) {
  cairo_move_to(cr, x + c, y);
  cairo_line_to(cr, x + w - c, y);
  cairo_line_to(cr, x + w, y + h / 2);
  cairo_line_to(cr, x + w - c, y + h);
  cairo_line_to(cr, x + c, y + h);
  cairo_line_to(cr, x, y + h / 2);
  cairo_close_path(cr);
}

void drawHeader(cairo_t* cr) {
  const double w = 900, h = 170;
  // Wings: thin lines reaching out from the banner.
  for (int side = -1; side <= 1; side += 2) {
    double cx = w / 2 + side * 360;
    cairo_move_to(cr, cx, h / 2 - 18);
    cairo_line_to(cr, cx + side * 70, h / 2 - 18);
    cairo_move_to(cr, cx, h / 2 + 18);
    cairo_line_to(cr, cx + side * 50, h / 2 + 18);
    glowStroke(cr, pal::cyan, pal::cyan, 2, 5);
  }
  chamferPath(cr, 95, 20, w - 190, h - 40, 50);
  cairo_pattern_t* body = cairo_pattern_create_linear(0, 20, 0, h - 20);
  cairo_pattern_add_color_stop_rgba(body, 0, pal::navyLight.r, pal::navyLight.g, pal::navyLight.b,
                                    0.92);
  cairo_pattern_add_color_stop_rgba(body, 1, pal::panelGlass.r, pal::panelGlass.g,
                                    pal::panelGlass.b, 0.88);
  cairo_set_source(cr, body);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(body);
  glowStroke(cr, pal::cyan, pal::cyan, 2, 8);
  chamferPath(cr, 105, 28, w - 210, h - 56, 44);
  setColor(cr, pal::cyan, 0.25);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // Nebula tint behind the name.
  halo(cr, w / 2, h / 2, 330, pal::violetNebula, 0.5, 1.4);
  // The name, with a gradient fill from white to cyan.
  cairo_save(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 62);
  cairo_text_extents_t e;
  const char* name = "NOVA VANGUARD";
  cairo_text_extents(cr, name, &e);
  cairo_move_to(cr, w / 2 - e.x_advance / 2, h / 2 + 22);
  cairo_text_path(cr, name);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, h / 2 - 25, 0, h / 2 + 25);
  cairo_pattern_add_color_stop_rgb(fill, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(fill, 0.55, pal::hero.r, pal::hero.g, pal::hero.b);
  cairo_pattern_add_color_stop_rgb(fill, 1, pal::cyan.r, pal::cyan.g, pal::cyan.b);
  for (int i = 6; i >= 1; --i) {
    cairo_set_line_width(cr, i * 2.5);
    setColor(cr, pal::cyan, 0.06);
    cairo_stroke_preserve(cr);
  }
  cairo_set_source(cr, fill);
  cairo_fill(cr);
  cairo_pattern_destroy(fill);
  cairo_restore(cr);
  // An engine-orange spark under the name.
  cairo_move_to(cr, w / 2 - 180, h / 2 + 40);
  cairo_line_to(cr, w / 2 + 180, h / 2 + 40);
  cairo_pattern_t* line = cairo_pattern_create_linear(w / 2 - 180, 0, w / 2 + 180, 0);
  cairo_pattern_add_color_stop_rgba(line, 0, pal::engine.r, pal::engine.g, pal::engine.b, 0);
  cairo_pattern_add_color_stop_rgba(line, 0.5, pal::engine.r, pal::engine.g, pal::engine.b, 1);
  cairo_pattern_add_color_stop_rgba(line, 1, pal::engine.r, pal::engine.g, pal::engine.b, 0);
  cairo_set_source(cr, line);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_pattern_destroy(line);
}

// Mission select draws the window over the mission number, so only the rim between the two
// frames is tinted: the middle stays clear and the number shows at full brightness.
void drawWindow(cairo_t* cr) {
  const double w = 240, h = 170;
  chamferPath(cr, 14, 14, w - 28, h - 28, 30);
  chamferPath(cr, 24, 24, w - 48, h - 48, 24);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  setColor(cr, pal::navy, 0.55);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  chamferPath(cr, 14, 14, w - 28, h - 28, 30);
  glowStroke(cr, pal::cyan, mix(pal::cyan, pal::white, 0.4), 3, 8);
  chamferPath(cr, 24, 24, w - 48, h - 48, 24);
  setColor(cr, pal::cyan, 0.3);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // Gold notches top and bottom mark the number's frame.
  for (int s = -1; s <= 1; s += 2) {
    double y = h / 2 + s * (h / 2 - 14);
    cairo_move_to(cr, w / 2 - 30, y);
    cairo_line_to(cr, w / 2 + 30, y);
    glowStroke(cr, pal::gold, pal::gold, 4, 5);
  }
}

}  // namespace

void addPanelArt(std::vector<ArtPiece>& out) {
  out.push_back({"part1.png", 640, 700, drawPanel});
  out.push_back({"part3.png", 900, 170, drawHeader});
  out.push_back({"window.png", 240, 170, drawWindow});
}

}  // namespace nv::art
