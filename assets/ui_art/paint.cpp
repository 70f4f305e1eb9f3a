// UI art drawing helpers: glows, glass faces, text and noise.
#include "assets/ui_art/paint.h"

#include <algorithm>
#include <cmath>

namespace nv::art {

// Builds glows, glass faces, outlined text and repeatable noise from plain cairo calls. The
// context's current path links the drawing routines: an outline is added, painted several times
// while preserved, and cleared by the last paint. roundButton and pillButton both pass their
// outline to buttonFace this way, and drawText passes glyph outlines from textPath to glowFill.
// The noise functions depend only on their arguments, while Rng advances its own state with each
// draw.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limits the radius to half the shorter side so that opposite corners can't overlap: a 10 by 40
  // box with r = 8 gets 5.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void halo(cairo_t* cr, double cx, double cy, double radius, Rgb c, double a, double falloff) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  // Sample a smooth (1 - t)^falloff curve so the edge reaches zero without a visible ring.
  const int steps = 12;
  for (int i = 0; i <= steps; ++i) {
    double t = double(i) / steps;
    // At half the radius a falloff of 1.5 leaves about 35% of the alpha. The falloff must be above
    // 0, because pow(0, 0) is 1 and would leave a hard edge.
    cairo_pattern_add_color_stop_rgba(p, t, c.r, c.g, c.b, a * std::pow(1 - t, falloff));
  }
  // cairo_save does not cover the path, so this fill also consumes any path already begun. Draw
  // halos before building an outline.
  cairo_save(cr);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(p);
}

void glowStroke(cairo_t* cr, Rgb glow, Rgb core, double width, double spread) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  const int passes = 6;
  for (int i = passes; i >= 1; --i) {
    double t = double(i) / passes;
    // A stroke is centred on the path, so spread is doubled to reach that far on each side. Width
    // 5 with spread 7 starts at 19 px and narrows to about 7.3, while alpha rises from 0.02 to
    // about 0.10.
    cairo_set_line_width(cr, width + 2 * spread * t);
    setColor(cr, glow, 0.10 * (1.2 - t));
    cairo_stroke_preserve(cr);
  }
  cairo_set_line_width(cr, width);
  setColor(cr, core);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void glowFill(cairo_t* cr, Rgb glow, Rgb fill, double spread, double fillAlpha) {
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  const int passes = 6;
  for (int i = passes; i >= 1; --i) {
    double t = double(i) / passes;
    cairo_set_line_width(cr, 2 * spread * t);
    setColor(cr, glow, 0.09 * (1.2 - t));
    cairo_stroke_preserve(cr);
  }
  // Covers the half of each glow stroke that fell inside the outline. With fillAlpha below 1 that
  // inner glow shows through.
  setColor(cr, fill, fillAlpha);
  cairo_fill(cr);
  cairo_restore(cr);
}

void glassPanel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb rim) {
  // Outer glow first, so the body covers its inner half.
  for (int i = 6; i >= 1; --i) {
    // Radius grows along with the offset, which keeps the corners concentric. The outermost ring
    // lies 9 px out at alpha 0.035, and the innermost 1.5 px out at 0.21.
    roundedRect(cr, x - i * 1.5, y - i * 1.5, w + i * 3, h + i * 3, r + i * 1.5);
    setColor(cr, rim, 0.035 * (7 - i));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  roundedRect(cr, x, y, w, h, r);
  cairo_pattern_t* body = cairo_pattern_create_linear(0, y, 0, y + h);
  Rgb top = mix(pal::panelGlass, pal::navyLight, 0.8);
  cairo_pattern_add_color_stop_rgba(body, 0, top.r, top.g, top.b, 0.88);
  cairo_pattern_add_color_stop_rgba(body, 0.5, pal::panelGlass.r, pal::panelGlass.g,
                                    pal::panelGlass.b, 0.85);
  cairo_pattern_add_color_stop_rgba(body, 1, pal::navy.r, pal::navy.g, pal::navy.b, 0.9);
  cairo_set_source(cr, body);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(body);
  // Sheen across the upper part of the glass.
  cairo_save(cr);
  // Confines cairo_paint to the panel. The path has to be preserved because the rim stroke below
  // still uses it, and the restore lifts only the clip.
  cairo_clip_preserve(cr);
  cairo_pattern_t* sheen = cairo_pattern_create_linear(x, y, x + w * 0.4, y + h * 0.6);
  cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.07);
  cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0.0);
  cairo_set_source(cr, sheen);
  cairo_paint(cr);
  cairo_pattern_destroy(sheen);
  cairo_restore(cr);
  // Rim light: bright thin edge plus a faint inner line.
  setColor(cr, rim, 0.95);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  roundedRect(cr, x + 5, y + 5, w - 10, h - 10, std::max(2.0, r - 5));
  setColor(cr, rim, 0.22);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// Expects the button's closed outline as the current path and consumes it with the rim stroke. The
// caller passes top and bottom because the gradients are laid out in absolute coordinates.
static void buttonFace(cairo_t* cr, Rgb rim, bool pressed, double top, double bottom) {
  cairo_pattern_t* body = cairo_pattern_create_linear(0, top, 0, bottom);
  // The glass is always tinted cyan; only the rim takes the button's accent colour.
  Rgb hi = mix(pal::navyLight, pal::cyan, pressed ? 0.32 : 0.2);
  Rgb lo = pressed ? pal::navy : pal::panelGlass;
  cairo_pattern_add_color_stop_rgba(body, 0, hi.r, hi.g, hi.b, 0.95);
  cairo_pattern_add_color_stop_rgba(body, 1, lo.r, lo.g, lo.b, 0.95);
  cairo_set_source(cr, body);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(body);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  // Glass highlight on the upper half.
  cairo_pattern_t* sheen = cairo_pattern_create_linear(0, top, 0, (top + bottom) / 2);
  cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, pressed ? 0.05 : 0.16);
  // Gradients hold their last stop past the end, so everything below the middle stays at alpha 0.
  cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0.0);
  cairo_set_source(cr, sheen);
  cairo_paint(cr);
  cairo_pattern_destroy(sheen);
  cairo_restore(cr);
  setColor(cr, rim, pressed ? 1.0 : 0.9);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void roundButton(cairo_t* cr, double cx, double cy, double radius, Rgb rim, bool pressed) {
  // Comes before the outline, which the halo's own fill would otherwise use up. A radius of 44
  // gives a 55 px halo, just reaching the edge of a 110 px canvas.
  halo(cr, cx, cy, radius * 1.25, rim, pressed ? 0.55 : 0.35, 1.5);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  buttonFace(cr, rim, pressed, cy - radius, cy + radius);
  cairo_arc(cr, cx, cy, radius - 6, 0, 2 * M_PI);
  setColor(cr, rim, 0.25);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void pillButton(cairo_t* cr, double x, double y, double w, double h, double r, Rgb rim,
                bool pressed) {
  for (int i = 5; i >= 1; --i) {
    // Rings step outward by 1.6 px, up to 8 px, so the caller must leave about that much margin
    // around the pill.
    roundedRect(cr, x - i * 1.6, y - i * 1.6, w + i * 3.2, h + i * 3.2, r + i * 1.6);
    setColor(cr, rim, (pressed ? 0.06 : 0.04) * (6 - i));
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
  }
  roundedRect(cr, x, y, w, h, r);
  buttonFace(cr, rim, pressed, y, y + h);
  roundedRect(cr, x + 6, y + 6, w - 12, h - 12, std::max(2.0, r - 6));
  setColor(cr, rim, 0.22);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

static void textPath(cairo_t* cr, const std::string& text, double x, double y, double size,
                     Align align) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  double left = x;
  // Uses the advance width rather than the inked bounds, so placement includes the font's side
  // spacing. A 100 px advance centred on x = 222 starts at 172.
  if (align == Align::Centre) left = x - e.x_advance / 2;
  if (align == Align::Right) left = x - e.x_advance;
  cairo_move_to(cr, left, y);
  cairo_text_path(cr, text.c_str());
}

double textWidth(cairo_t* cr, const std::string& text, double size) {
  cairo_save(cr);
  // Must select the same face and weight as textPath, or the width drawText returns would not
  // match what it drew. The save keeps the caller's font unchanged.
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_restore(cr);
  return e.x_advance;
}

double drawText(cairo_t* cr, const std::string& text, double x, double y, double size, Rgb fill,
                Rgb glow, Align align, double glowSpread) {
  cairo_save(cr);
  // Drops any leftover path, which glowFill would otherwise paint along with the glyphs.
  cairo_new_path(cr);
  textPath(cr, text, x, y, size, align);
  glowFill(cr, glow, fill, glowSpread);
  cairo_restore(cr);
  return textWidth(cr, text, size);
}

// Hashes a grid point to a fixed value in [0, 1). The unsigned arithmetic wraps by definition, so
// negative coordinates work too.
static double lattice(int x, int y, std::uint32_t seed) {
  std::uint32_t h =
      std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xffffff) / double(0x1000000);
}

static double valueNoise(double x, double y, std::uint32_t seed) {
  // Floor, unlike a bare cast, keeps fractions positive below zero: -0.3 gives cell -1 and
  // fraction 0.7.
  int xi = int(std::floor(x)), yi = int(std::floor(y));
  double fx = x - xi, fy = y - yi;
  // Eases the blend so its slope is zero at cell borders, which hides the grid: 0.25 becomes about
  // 0.156 and 0.5 stays 0.5.
  double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  double a = lattice(xi, yi, seed), b = lattice(xi + 1, yi, seed);
  double c = lattice(xi, yi + 1, seed), d = lattice(xi + 1, yi + 1, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

double fractalNoise(double x, double y, int octaves, std::uint32_t seed) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * valueNoise(x, y, seed + i * 101u);
    norm += amp;
    // A factor slightly off 2 keeps the octaves' grids from lining up, and each octave has its own
    // seed as well.
    x *= 2.03;
    y *= 2.03;
    amp *= 0.5;
  }
  // Dividing by the summed weights, 0.875 for three octaves, keeps the result in [0, 1). octaves
  // must be at least 1, or this is 0 / 0.
  return sum / norm;
}

// An xorshift step whose shift order fixes the sequence, so changing it would move everything
// scattered with it. A state of 0 would stay 0 forever; the constructor's + 1 keeps seed 0 from
// starting there.
double Rng::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return (state_ & 0xffffff) / double(0x1000000);
}

}  // namespace nv::art
