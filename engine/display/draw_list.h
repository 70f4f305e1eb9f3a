// The batcher display objects draw into, with the renderer's workarounds. Internal to the
// engine: the display's own sources and the facilities whose Custom objects draw themselves
// (particle emitters, bitmap texts, the physics outlines) include it; the game never does.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/display/display.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace nv {

// One vertex of a batched draw, in content coordinates.
struct DrawVertex {
  float x, y;
  float r, g, b, a;  // 0..1
  float u, v;
};

// Collects triangles and flushes them in as few SDL draw calls as the texture/blend allow.
class DrawList {
 public:
  void quad(SDL_Texture* tex, BlendMode blend, const Affine& world, double x0, double y0, double x1,
            double y1, const Color& c, double u0 = 0, double v0 = 0, double u1 = 1, double v1 = 1);
  void triangles(SDL_Texture* tex, BlendMode blend, const DrawVertex* v, int count);
  // A straight untextured line of the given width, in content coordinates.
  void line(double x0, double y0, double x1, double y1, double width, const Color& c);
  // Software renderer only: a whole small texture under any transform, drawn at once and
  // sampled linearly, straight into the output (soft_raster.cpp); into a texture, as a blit of a
  // turned copy (its angle rounded to 7.5 degrees, evenly scaled only). False when it does not
  // apply (other renderers, large textures): draw it as triangles.
  bool smoothQuad(SDL_Texture* tex, BlendMode blend, const Affine& world, double x0, double y0,
                  double x1, double y1, const Color& c);
  void flush();
  SDL_Renderer* renderer = nullptr;
  double scale = 1, offsetX = 0, offsetY = 0;  // content -> window
  // When > 0, triangles with a longer edge (output pixels) are split before they are drawn:
  // SDL 2.26's software renderer crashes on large non-rectangular textured triangles.
  int maxEdge = 0;
  // When > 0, triangles wholly outside 0..outWidth x 0..outHeight output pixels are dropped.
  int outWidth = 0, outHeight = 0;
  bool softwareRenderer = false;
  int drawCalls = 0;

 private:
  bool copyRotated(SDL_Texture* tex, BlendMode blend, const Affine& world, double x0, double y0,
                   double x1, double y1, const Color& c, double u0, double v0, double u1,
                   double v1);
  bool turnedCopy(SDL_Texture* tex, BlendMode blend, const Affine& world, double x0, double y0,
                  double x1, double y1, const Color& c);
  void push(const DrawVertex& v);  // one vertex already in output pixels
  void pushSplit(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c);
  SDL_Texture* tex_ = nullptr;
  BlendMode blend_ = BlendMode::Normal;
  std::vector<float> xy_, uv_;
  std::vector<int> col_;
  std::vector<uint8_t> rgba_, dark_;
  uint32_t screenTint_ = 0xffffff;  // the tint of the screen-blended triangles held
  int screenOnePass_ = -1;          // whether the renderer screens in one pass; -1: not asked
  bool screenInOnePass();
};

namespace display {
// The SDL texture behind a texture cache index, or nullptr.
SDL_Texture* sdlTexture(int texture);
// The renderer the display draws with (set by init), or nullptr.
SDL_Renderer* currentRenderer();
}  // namespace display

}  // namespace nv
