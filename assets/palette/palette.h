// The game's palette and colour helpers, shared by the level-art and UI-art bakers so a colour
// is the same in every baked image.
#pragma once
#include <cairo.h>

#include <cstdint>

namespace art {

// A colour with channels in 0..1.
struct Rgb {
  double r, g, b;
};

// Colour from 0xRRGGBB.
constexpr Rgb hex(std::uint32_t v) {
  return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}
// Linear blend of two colours; t = 0 gives a, t = 1 gives b.
constexpr Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The shared game palette.
namespace pal {
// Space: the deep background, its lighter band and the nebula tints.
inline constexpr Rgb navy = hex(0x070a1a), navyLight = hex(0x141a3a);
inline constexpr Rgb violetNebula = hex(0x3b1f6e), teal = hex(0x0f5a6e), rose = hex(0x7a2050);
// The hero ship and its friends: white hull, blue steel, cyan lights, orange engines.
inline constexpr Rgb hero = hex(0xe8f6ff), steelBlue = hex(0x5c7fa8), cyan = hex(0x3fd8ff);
inline constexpr Rgb engine = hex(0xff9b3d);
// Enemies.
inline constexpr Rgb crimson = hex(0xd8344a), magenta = hex(0xc23bd6), violet = hex(0x7a4cff);
inline constexpr Rgb toxic = hex(0x5fe36a), amber = hex(0xffb23f);
inline constexpr Rgb gunmetal = hex(0x4a5268), steel = hex(0x8a94a8), eye = hex(0xff5a3a);
// Interface: the glass panels' body, the credits' gold and the diamonds' ice blue.
inline constexpr Rgb panelGlass = hex(0x0d1530), gold = hex(0xffd24a), diamond = hex(0x5ff0ff);
inline constexpr Rgb white = hex(0xffffff), black = hex(0x000000);
}  // namespace pal

// Blend towards white.
constexpr Rgb lighten(Rgb c, double t) { return mix(c, pal::white, t); }
// Blend towards black.
constexpr Rgb darken(Rgb c, double t) { return mix(c, pal::black, t); }

// Sets a solid source colour with an alpha.
inline void setColor(cairo_t* cr, Rgb c, double a = 1.0) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

}  // namespace art
