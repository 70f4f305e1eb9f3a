// A tiny bitmap font written at test time (a .fnt and a PNG of solid glyph boxes), and a
// headless app opened on the game's data folder, so texts can be laid out and drawn.
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/app/app.h"
#include "engine/bmtext/bmtext.h"
#include "engine/display/display.h"
#include "support/headless_app.h"
#include "support/temp_dir.h"

// Glyph metrics of the tiny font, by character: where each box sits in the 128 x 32 page.
struct TinyGlyph {
  int id, x, width, height, xoffset, yoffset, xadvance;
};
inline constexpr TinyGlyph kTinyGlyphs[] = {
    {'A', 0, 10, 20, 1, 2, 12}, {'B', 12, 8, 20, 0, 2, 10},    {'C', 22, 6, 10, 0, 12, 8},
    {':', 30, 4, 4, 0, 10, 6},  {196, 36, 10, 24, -1, -2, 12}, {'/', 48, 6, 20, 0, 2, 8},
};
inline constexpr int kTinyLineHeight = 24, kTinySpace = 5;

class TextTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { openHeadlessApp(headlessConfig("/nonexistent")); }
  void SetUp() override {
    resetFacilities();
    nv::bmtext::removeAll();
    writeTinyFont(dir_, "tiny");
  }
  void TearDown() override { nv::bmtext::removeAll(); }

  // Writes <name>.fnt and <name>.png into dir.
  static void writeTinyFont(const TempDir& dir, const std::string& name) {
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 128, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(page, nullptr, SDL_MapRGBA(page->format, 0, 0, 0, 0));
    std::string fnt =
        "info face=\"Tiny\" size=20\ncommon lineHeight=" + std::to_string(kTinyLineHeight) +
        " base=20 scaleW=128 scaleH=32 pages=1\n" + "page id=0 file=\"" + name +
        ".png\"\nchars count=7\n" +
        "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=" +
        std::to_string(kTinySpace) + " page=0\n";
    for (const TinyGlyph& g : kTinyGlyphs) {
      SDL_Rect r{g.x, 0, g.width, g.height};
      SDL_FillRect(page, &r, SDL_MapRGBA(page->format, 255, 255, 255, 255));
      fnt += "char id=" + std::to_string(g.id) + " x=" + std::to_string(g.x) +
             " y=0 width=" + std::to_string(g.width) + " height=" + std::to_string(g.height) +
             " xoffset=" + std::to_string(g.xoffset) + " yoffset=" + std::to_string(g.yoffset) +
             " xadvance=" + std::to_string(g.xadvance) + " page=0 chnl=15\n";
    }
    IMG_SavePNG(page, dir.file(name + ".png").c_str());
    SDL_FreeSurface(page);
    dir.write(name + ".fnt", fnt);
  }

  // Registers the tiny font as `name` with the given character set and blank width.
  bool registerTiny(const std::string& name, const std::string& charset = "",
                    double blankWidth = 0) {
    return nv::bmtext::registerFont({.name = name,
                                     .glyphFile = dir_.file("tiny.fnt"),
                                     .charset = charset,
                                     .blankWidth = blankWidth});
  }

  nv::Ref<nv::bmtext::Text> text(const std::string& s, double spacing = 0, double wrap = 0,
                                 const std::string& font = "tiny") {
    return nv::bmtext::newText({.font = font, .text = s, .spacing = spacing, .wrapWidth = wrap});
  }

  void run(double ms) { nv::app::advance(ms); }

  TempDir dir_;
};
