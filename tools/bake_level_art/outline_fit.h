// Outline fitting: turns a drawn image's alpha into a convex 8-vertex physics polygon.
#pragma once
#include <cairo.h>

#include "assets/level_art/art_kit.h"

namespace art {

// Convex polygon of `vertices` points around the opaque pixels of `image` (alpha >= threshold),
// in image units around the centre, clockwise on screen, kept inside the image bounds.
// Empty when the image has no opaque pixels.
Poly fitOutline(cairo_surface_t* image, int vertices = 8, double threshold = 0.4);

// True when `p` is strictly convex (no collinear or repeated vertices) and clockwise on screen.
bool isConvexClockwise(const Poly& p);

}  // namespace art
