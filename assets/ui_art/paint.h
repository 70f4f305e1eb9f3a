// UI art: the cairo drawing helpers used by every image family.
// Glows are faked with stacked wide strokes or radial halos, since cairo has no blur.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <string>

#include "assets/palette/palette.h"

namespace nv::art {

// The shared palette and colour helpers.
using ::art::hex;
using ::art::mix;
using ::art::Rgb;
using ::art::setColor;
namespace pal = ::art::pal;

// Adds a rounded rectangle to the current path.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

// Fills a soft radial halo: alpha `a` at the centre fading to 0 at `radius`.
// `falloff` > 1 keeps the halo tighter around the centre.
void halo(cairo_t* cr, double cx, double cy, double radius, Rgb c, double a, double falloff = 2.0);

// Strokes the current path as a glow: several wide faint strokes, then a core stroke
// of `width`. The path is cleared afterwards.
void glowStroke(cairo_t* cr, Rgb glow, Rgb core, double width, double spread);

// Fills the current path with `fill` over a faint glow of `glow` spreading `spread` px.
// The path is cleared afterwards.
void glowFill(cairo_t* cr, Rgb glow, Rgb fill, double spread, double fillAlpha = 1.0);

// Draws the dark glass panel with its cyan rim inside the rectangle.
void glassPanel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb rim = pal::cyan);

// Draws a round glass button face centred at (cx, cy): rim light in `rim`, outer glow.
void roundButton(cairo_t* cr, double cx, double cy, double radius, Rgb rim = pal::cyan,
                 bool pressed = false);

// Draws a rounded-rectangle glass button face (like roundButton, for wide buttons).
void pillButton(cairo_t* cr, double x, double y, double w, double h, double r, Rgb rim = pal::cyan,
                bool pressed = false);

// Text placement for drawText.
enum class Align { Left, Centre, Right };

// Draws bold sans text with its baseline-centre at (x, y) (or left/right edge), with a glow.
// Returns the drawn width.
double drawText(cairo_t* cr, const std::string& text, double x, double y, double size, Rgb fill,
                Rgb glow, Align align = Align::Centre, double glowSpread = 6.0);

// Width of bold sans text at `size`.
double textWidth(cairo_t* cr, const std::string& text, double size);

// Deterministic value noise in [0, 1) summed over octaves (fractal noise).
double fractalNoise(double x, double y, int octaves, std::uint32_t seed);

// Deterministic pseudo-random sequence for scattering stars and sparks.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  // Next value in [0, 1).
  double next();
  // Next value in [lo, hi).
  double range(double lo, double hi) { return lo + (hi - lo) * next(); }

 private:
  std::uint32_t state_;
};

}  // namespace nv::art
