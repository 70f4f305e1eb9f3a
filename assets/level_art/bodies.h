// Celestial bodies shared by the decorations and the rocks: lit planets, rings, nebula puffs and
// asteroids. Planets and nebulae are shaded per pixel; everything else is cairo paths.
#pragma once
#include <cairo.h>

#include "assets/level_art/art_kit.h"

namespace art {

// How a planet's surface is patterned.
enum class Surface { Bands, Continents, Craters, Lava, Ice };

// A sphere lit from the upper left.
struct Planet {
  double x, y, r;        // centre and radius in image units
  Rgb dark, mid, light;  // surface colour ramp
  Surface surface;
  Rgb atmosphere;  // halo colour
  double haze;     // halo strength, 0 for none
  uint32_t seed;
};

// Draws the planet with its atmosphere.
void planet(cairo_t* cr, const Planet& p);

// A planetary ring seen at a tilt: `back` draws the half behind the planet, else the front half.
void ring(cairo_t* cr, double x, double y, double r0, double r1, double squash, double tiltDeg,
          Rgb c, bool back);

// A soft nebula cloud filling an ellipse, coloured from `inner` to `outer`.
void nebula(cairo_t* cr, double x, double y, double rx, double ry, Rgb inner, Rgb outer,
            double strength, uint32_t seed);

// An asteroid inside the convex polygon `hull` (image units): a lumpy shape never leaving it,
// shaded rock with craters.
void asteroid(cairo_t* cr, const Poly& hull, Rgb tone, uint64_t seed);

}  // namespace art
