// UI art: the list of images the baker writes. Each family file adds its own pieces.
#pragma once
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "assets/ui_art/sheet_layout.h"

namespace nv::art {

// One image file: its name under Images/, its size, and the code that draws it onto a
// transparent surface of exactly that size.
struct ArtPiece {
  std::string file;
  int width;
  int height;
  std::function<void(cairo_t*)> draw;
};

// Family registrations; each appends its images in a fixed order.
void addButtonArt(std::vector<ArtPiece>& out);
void addPanelArt(std::vector<ArtPiece>& out);
void addUpgradeArt(std::vector<ArtPiece>& out);
void addShopArt(std::vector<ArtPiece>& out);
void addProjectileArt(std::vector<ArtPiece>& out);
void addParticleArt(std::vector<ArtPiece>& out);
void addBackdropArt(std::vector<ArtPiece>& out);
void addIconArt(std::vector<ArtPiece>& out);
void addSheetArt(std::vector<ArtPiece>& out, const std::vector<SheetLayout>& sheets);

// Every image, all families together.
std::vector<ArtPiece> allArt(const std::vector<SheetLayout>& sheets);

// Writes straight (not premultiplied) colour into a pixel of an ARGB32 surface.
// Call cairo_surface_flush before and cairo_surface_mark_dirty after a run of these.
void putPixel(cairo_surface_t* s, int x, int y, double r, double g, double b, double a);

}  // namespace nv::art
