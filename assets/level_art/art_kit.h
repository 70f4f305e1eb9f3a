// Level art kit: path helpers and shading recipes every level image uses.
// Drawing code works in image units around the image centre (x right, y down), the same frame
// the physics outlines use.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "assets/palette/palette.h"

namespace art {

// A point in image units.
struct Pt {
  double x, y;
};
using Poly = std::vector<Pt>;

// Upper half of a shape, listed left to right, mirrored about y = 0 into a closed outline.
Poly mirrored(const Poly& upper);
// The polygon scaled about the origin, then moved.
Poly transformed(const Poly& p, double sx, double sy, double dx = 0, double dy = 0);
// The polygon rotated by `deg` degrees about the origin.
Poly rotated(const Poly& p, double deg);

// Points along an elliptical arc from a0 to a1 degrees (0 = +x, 90 = down), ends included.
Poly arc(double cx, double cy, double rx, double ry, double a0, double a1, int n = 24);
// Concatenation of polygons.
Poly join(std::initializer_list<Poly> parts);

// A captured cairo path that can be filled, stroked and clipped again and again.
class Path {
 public:
  // Takes the current path of `cr` and clears it.
  explicit Path(cairo_t* cr);
  // Puts the path back on `cr` as the current path.
  void add(cairo_t* cr) const;

 private:
  std::shared_ptr<cairo_path_t> path_;
};

// Straight-edged closed polygon.
Path poly(cairo_t* cr, const Poly& p);
// Closed smooth curve through the points (Catmull-Rom).
Path smooth(cairo_t* cr, const Poly& p, double tension = 1.0);
// Ellipse centred at (x, y).
Path ellipse(cairo_t* cr, double x, double y, double rx, double ry);
// Circle centred at (x, y).
Path circle(cairo_t* cr, double x, double y, double r);
// Any path built by `build` on `cr`.
Path custom(cairo_t* cr, const std::function<void(cairo_t*)>& build);

// Solid fill.
void fill(cairo_t* cr, const Path& p, Rgb c, double a = 1.0);
// Plain stroke.
void stroke(cairo_t* cr, const Path& p, Rgb c, double width, double a = 1.0);
// Soft glow: wide strokes at low alpha, drawn under a shape.
void glow(cairo_t* cr, const Path& p, Rgb c, double width, double a = 0.35);
// Armour plate: vertical light-to-dark gradient, darkened edges, bright top rim, thin edge line.
void plate(cairo_t* cr, const Path& p, Rgb base, Rgb rim, double rimAlpha = 0.85);
// Glossy canopy / lens: radial gradient from a bright spot to a dark edge.
void glass(cairo_t* cr, const Path& p, Rgb c);
// Strokes lines clipped to the inside of `p` (panel seams, vents).
void seams(cairo_t* cr, const Path& p, const std::vector<std::pair<Pt, Pt>>& lines, Rgb c,
           double width, double a);
// Radial halo fading to nothing at radius r.
void halo(cairo_t* cr, double x, double y, double r, Rgb c, double a = 0.6);
// Glowing orb (eyes, cores, engines): halo, hot core and specular spot.
void orb(cairo_t* cr, double x, double y, double r, Rgb c);
// Engine nozzle flame pointing along (dx, dy).
void flame(cairo_t* cr, double x, double y, double len, double half, double dx, double dy, Rgb c);

// Gun barrel whose muzzle points left, from its breech at (x, y).
void barrel(cairo_t* cr, double x, double y, double len, double thick, Rgb base, Rgb muzzle);

// Deterministic random numbers for one image.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed * 0x9e3779b97f4a7c15ull + 1) {}
  // Uniform in [0, 1).
  double next();
  // Uniform in [a, b).
  double range(double a, double b) { return a + (b - a) * next(); }

 private:
  uint64_t s_;
};

// Smooth value noise in 0..1; wraps every `period` lattice cells in x when period > 0.
double noise(double x, double y, int period = 0, uint32_t seed = 0);
// Fractal sum of noise octaves in 0..1 (the period doubles with each octave).
double fbm(double x, double y, int octaves, int period = 0, uint32_t seed = 0);

// A colour with straight (not premultiplied) alpha.
struct Rgba {
  double r, g, b, a;
};
// Composites `shade(x, y)` over every pixel of the target, with (x, y) in image units.
void perPixel(cairo_t* cr, const std::function<Rgba(double x, double y)>& shade);

}  // namespace art
