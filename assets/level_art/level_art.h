// Level art registry: each family of level images hands the baker its drawers by file name.
#pragma once
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "assets/level_art/art_kit.h"

namespace art {

// Draws one image of `w` x `h` pixels; the origin is already at the image centre.
using DrawFn = std::function<void(cairo_t* cr, double w, double h)>;

// One drawer for one image file.
struct Drawer {
  std::string file;
  DrawFn draw;
};

// The player's ships.
std::vector<Drawer> shipArt();
// The three star-field tiles and the unused head-record copy.
std::vector<Drawer> backgroundArt();
// Planets, moons, nebulae, stations and wrecks of the "adds" layer.
std::vector<Drawer> decorationArt();
// The breakable rocks.
std::vector<Drawer> rockArt();
// The fifteen enemy types.
std::vector<Drawer> enemyArt();
// The fourteen bosses.
std::vector<Drawer> bossArt();
// Every family together.
std::vector<Drawer> allArt();

// Outlines that are fixed by the level records (the ship and the rocks); the art is drawn to fit
// them. Image units around the centre, clockwise on screen.
const std::vector<std::pair<std::string, Poly>>& fixedOutlines();
// The fixed outline of `file`, or an empty polygon.
Poly fixedOutline(const std::string& file);

}  // namespace art
