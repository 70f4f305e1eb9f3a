// UI art: the shared palette and cairo drawing helpers used by every image family.
// Glows are faked with stacked wide strokes or radial halos, since cairo has no blur.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <string>

namespace nv::art {

// A colour with channels 0..1.
struct Rgb {
  double r, g, b;
};

// Builds a colour from 0xRRGGBB.
constexpr Rgb hex(std::uint32_t v) {
  return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

// Mixes two colours; t = 0 gives a, t = 1 gives b.
Rgb mix(Rgb a, Rgb b, double t);

// The game's palette.
namespace pal {
inline constexpr Rgb navy = hex(0x070a1a);
inline constexpr Rgb navyLight = hex(0x141a3a);
inline constexpr Rgb violet = hex(0x3b1f6e);
inline constexpr Rgb teal = hex(0x0f5a6e);
inline constexpr Rgb rose = hex(0x7a2050);
inline constexpr Rgb hero = hex(0xe8f6ff);
inline constexpr Rgb steelBlue = hex(0x5c7fa8);
inline constexpr Rgb cyan = hex(0x3fd8ff);
inline constexpr Rgb engine = hex(0xff9b3d);
inline constexpr Rgb crimson = hex(0xd8344a);
inline constexpr Rgb magenta = hex(0xc23bd6);
inline constexpr Rgb amber = hex(0xffb23f);
inline constexpr Rgb gunmetal = hex(0x4a5268);
inline constexpr Rgb steel = hex(0x8a94a8);
inline constexpr Rgb eyeRed = hex(0xff5a3a);
inline constexpr Rgb glass = hex(0x0d1530);
inline constexpr Rgb gold = hex(0xffd24a);
inline constexpr Rgb diamond = hex(0x5ff0ff);
inline constexpr Rgb white = hex(0xffffff);
}  // namespace pal

// Sets the source colour with an alpha.
void setColor(cairo_t* cr, Rgb c, double a = 1.0);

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
