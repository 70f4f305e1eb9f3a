// UI art: the shop's product buttons. Credit packs show a coin stack, diamond packs a
// diamond, the bundle both; the amount is written large so each reads at a glance.
// The right column stacks four of them with 20-unit gaps, so they are 170 high.
#include <cmath>
#include <string>

#include "assets/ui_art/art.h"
#include "assets/ui_art/paint.h"

namespace nv::art {
namespace {

// The canvas size of each button. Icon and text positions below are fixed numbers laid out for 340
// by 170, so a change here moves only the pill and the bundle's halo.
const double W = 340, H = 170;

// Stacks four squashed discs around cy. With cy = 92 and r = 38 their centres run from about 77 (i
// = 0) to 120 (i = 3), 14.4 apart.
void coinStack(cairo_t* cr, double cx, double cy, double r) {
  // Lowest coin first, so each higher coin covers the back of the one beneath it.
  for (int i = 3; i >= 0; --i) {
    double y = cy + i * r * 0.38 - r * 0.4;
    cairo_save(cr);
    cairo_translate(cr, cx, y);
    cairo_scale(cr, 1, 0.42);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    // Restoring before the stroke keeps the ellipse but drops the squash, so the outline has the
    // same width all round.
    cairo_restore(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - r, 0, cx + r, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, pal::amber.r, pal::amber.g * 0.8, pal::amber.b * 0.4);
    cairo_pattern_add_color_stop_rgb(p, 0.4, 1, 0.95, 0.7);
    cairo_pattern_add_color_stop_rgb(p, 1, pal::gold.r * 0.85, pal::gold.g * 0.7,
                                     pal::gold.b * 0.3);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so only ours is released here.
    cairo_pattern_destroy(p);
    setColor(cr, hex(0x7a4e08), 0.9);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
}

// With cy = 82 and r = 40 the flat top lies at y = 60, the widest line at 76 and the point at 116.
void diamondIcon(cairo_t* cr, double cx, double cy, double r) {
  halo(cr, cx, cy, r * 1.6, pal::diamond, 0.45, 1.6);
  const double top = cy - r * 0.55, mid = cy - r * 0.15, bot = cy + r * 0.85;
  // Crown and pavilion facets, lit from the upper left.
  struct Facet {
    // Three corners, then the brightness used as a mix weight: 0 is deep blue, 1 the palest tint.
    double x0, y0, x1, y1, x2, y2, shade;
  } facets[] = {
      {cx - r, mid, cx - r * 0.5, top, cx - r * 0.25, mid, 0.95},
      {cx - r * 0.5, top, cx + r * 0.5, top, cx, mid, 1.0},
      {cx - r * 0.5, top, cx - r * 0.25, mid, cx, mid, 0.85},
      {cx + r * 0.5, top, cx, mid, cx + r * 0.25, mid, 0.7},
      {cx + r, mid, cx + r * 0.5, top, cx + r * 0.25, mid, 0.6},
      {cx - r, mid, cx - r * 0.25, mid, cx, bot, 0.75},
      {cx - r * 0.25, mid, cx + r * 0.25, mid, cx, bot, 0.9},
      {cx + r * 0.25, mid, cx + r, mid, cx, bot, 0.5},
  };
  for (const Facet& f : facets) {
    cairo_move_to(cr, f.x0, f.y0);
    cairo_line_to(cr, f.x1, f.y1);
    cairo_line_to(cr, f.x2, f.y2);
    cairo_close_path(cr);
    Rgb c = mix(hex(0x1a6a9a), mix(pal::diamond, pal::white, 0.5), f.shade);
    setColor(cr, c);
    cairo_fill_preserve(cr);
    setColor(cr, pal::white, 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
}

void productFace(cairo_t* cr, Rgb rim) { pillButton(cr, 12, 12, W - 24, H - 24, 26, rim); }

void drawCredits(cairo_t* cr, const std::string& amount) {
  productFace(cr, pal::gold);
  coinStack(cr, 80, 92, 38);
  drawText(cr, amount, 226, 92, 50, pal::gold, hex(0x7a4e08), Align::Centre, 4);
  drawText(cr, "CREDITS", 226, 128, 24, pal::hero, pal::cyan, Align::Centre, 3);
}

// Amounts here have at most two digits, which leaves room for larger type than the five-digit
// credit amounts.
void drawDiamonds(cairo_t* cr, const std::string& amount) {
  productFace(cr, pal::diamond);
  diamondIcon(cr, 80, 82, 40);
  drawText(cr, amount, 226, 96, 60, pal::white, pal::diamond, Align::Centre, 6);
  drawText(cr, "DIAMONDS", 226, 130, 24, pal::hero, pal::cyan, Align::Centre, 3);
}

void drawBundle(cairo_t* cr) {
  productFace(cr, pal::magenta);
  halo(cr, W / 2, H / 2, 150, pal::violetNebula, 0.5, 1.5);
  coinStack(cr, 62, 96, 28);
  // Drawn after the coins because the two overlap: the stack spans x 34 to 90, the gem 72 to 124.
  diamondIcon(cr, 98, 70, 26);
  drawText(cr, "100000", 222, 72, 38, pal::gold, hex(0x7a4e08), Align::Centre, 4);
  drawText(cr, "CREDITS", 222, 98, 18, pal::hero, pal::cyan, Align::Centre, 2);
  drawText(cr, "+ 50 DIAMONDS", 223, 130, 20, pal::white, pal::diamond, Align::Centre, 4);
}

}  // namespace

// The lambdas capture nothing, so the entries stay valid after this function returns.
void addShopArt(std::vector<ArtPiece>& out) {
  out.push_back({"credits10k.png", int(W), int(H), [](cairo_t* cr) { drawCredits(cr, "10000"); }});
  out.push_back({"credits50k.png", int(W), int(H), [](cairo_t* cr) { drawCredits(cr, "50000"); }});
  out.push_back({"credits80k.png", int(W), int(H), [](cairo_t* cr) { drawCredits(cr, "80000"); }});
  out.push_back({"gems5.png", int(W), int(H), [](cairo_t* cr) { drawDiamonds(cr, "5"); }});
  out.push_back({"gems15.png", int(W), int(H), [](cairo_t* cr) { drawDiamonds(cr, "15"); }});
  out.push_back({"gems25.png", int(W), int(H), [](cairo_t* cr) { drawDiamonds(cr, "25"); }});
  out.push_back({"bundle.png", int(W), int(H), drawBundle});
}

}  // namespace nv::art
