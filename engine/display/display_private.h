// Display internals shared by the display's own source files.
#pragma once
#include <SDL_blendmode.h>

#include <cstdint>

#include "engine/display/display.h"
#include "engine/display/display_host.h"
#include "engine/display/draw_list.h"
#include "engine/display/mapping.h"

struct SDL_Rect;
struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;

namespace nv::display::detail {
void applyDefaults(Object& obj);
void runRemoveHooks(Object* obj);

// The loaded pixels behind a texture of the cache, or nullptr (not one of the cache's).
const SDL_Surface* textureSurface(SDL_Texture* tex);

// An ARGB8888 pixel with its colour times its alpha, each channel rounded; alpha kept.
inline uint32_t premultipliedPixel(uint32_t p) {
  const uint32_t a = p >> 24;
  uint32_t q = a << 24;
  for (int c = 0; c < 24; c += 8) q |= ((((p >> c) & 255) * a + 127) / 255) << c;
  return q;
}
// Every pixel of an ARGB8888 surface premultiplied in place.
void premultiplyInPlace(SDL_Surface* argb);

// Limits drawing to the laid-out area as mapped by m (the bars beyond it stay clear).
void clipToLaidOutArea(SDL_Renderer* renderer, const Mapping& m, int outW, int outH);

// Turned copies (software renderer): angles are kept in this many steps of a full turn.
constexpr int kTurnSteps = 48;
// Textures up to this size (both sides, pixels) get turned copies.
constexpr int kMaxTurnedSize = 128;
// The surface the software renderer draws into, when it draws to its output (no target
// texture) and keeps red, green and blue as ARGB8888 does; else nullptr. Drawing into it by
// hand comes after SDL_RenderFlush and keeps to the renderer's clip.
SDL_Surface* softwareOutput(SDL_Renderer* renderer);
// The pixels the software renderer draws a texture of the cache from by hand, or nullptr.
const SDL_Surface* spritePixels(SDL_Texture* tex);
// tex turned clockwise by quarters (1 .. 3) quarter turns, exactly, or nullptr (no pixels kept).
// Made on first use; the software renderer's turned copy would scale and turn every pixel of
// the whole picture into a scratch surface each time.
SDL_Texture* quarterTurned(SDL_Renderer* renderer, SDL_Texture* tex, int quarters);
// The pixels (ARGB8888) of a texture quarterTurned made, or nullptr.
const SDL_Surface* quarterTurnedPixels(SDL_Texture* turned);
void dropQuarterTurns();
// tex's part src stretched linearly to w x h, as the software renderer's scaled copy stretches it
// before blending, kept while it is drawn at that size; nullptr when it cannot be made (no kept
// pixels, too large). ageScaledCopies, once a picture, lets go of sizes no longer drawn.
SDL_Texture* scaledCopy(SDL_Renderer* renderer, SDL_Texture* tex, const SDL_Rect& src, int w,
                        int h);
void ageScaledCopies();
void dropScaledCopies();
// Forgets what the additive layer made from textures' pixels (before the textures go).
void dropSoftAddLayerPixels();
// tex turned clockwise by step (1 .. kTurnSteps - 1) steps, and its size; nullptr when it could
// not be made. Made on first use from the texture's loaded pixels.
SDL_Texture* turnedCopy(SDL_Renderer* renderer, SDL_Texture* tex, int step, int& w, int& h);
// Frees every turned copy (before the textures and the renderer go).
void dropTurnedCopies();
// Software renderer: draws the opaque picture source (ARGB8888), its part src scaled to
// dw x dh, centred on (cx, cy) and turned clockwise by angle degrees, sampled linearly. The
// renderer's own turned copy turns every pixel of the whole picture into a scratch surface
// first; this fills only the output pixels. Below 255, alpha fades it over what is there.
// False when it cannot.
bool drawTurnedOpaque(SDL_Renderer* renderer, const SDL_Surface* source, const SDL_Rect& src,
                      double cx, double cy, double dw, double dh, double angle, int outW, int outH,
                      uint8_t alpha = 255);

// The screen blend in one pass, k + d (1 - k) on premultiplied colour k, where the renderer takes
// custom blend modes (not SDL's software one). Found out once per renderer.
bool screenInOnePass(SDL_Renderer* renderer);
SDL_BlendMode screenBlendMode();
// tex with its colour multiplied by its alpha, for the one-pass screen blend; nullptr when it
// cannot be made (no loaded pixels).
SDL_Texture* screenPremultiplied(SDL_Renderer* renderer, SDL_Texture* tex);

// The multiply pass of the screen blend for tex drawn with tint (r, g, b): each pixel
// a (1 - s t) with the texture's alpha a (screen_blend.cpp). nullptr when it cannot be made.
SDL_Texture* screenDarkening(SDL_Renderer* renderer, SDL_Texture* tex, uint8_t r, uint8_t g,
                             uint8_t b);
// A 1 x 1 white texture: untextured shapes are screened through it.
SDL_Texture* screenWhite(SDL_Renderer* renderer);
// The pixels of one of those, or nullptr.
const SDL_Surface* screenDarkeningSurface(SDL_Texture* tex);
void dropScreenDarkenings();

// Software renderer: the surface it draws into just now, its queued drawing done, so pixels can
// be written into it directly; nullptr when it draws into a texture or the surface is not one of
// 32 bits a pixel with colour where ARGB8888 has it. clip is the part that may be drawn on.
SDL_Surface* softwareTarget(SDL_Renderer* renderer, SDL_Rect& clip);
// Draws tex (a texture up to kMaxTurnedSize with loaded pixels) into target within clip: its
// texel (u, v) lands on output point (m[0] u + m[1] v + m[2], m[3] u + m[4] v + m[5]), sampled
// linearly as a GPU samples it, tinted by colour (r, g, b) and alpha a (bytes) and blended as
// blend asks. False when it cannot (no pixels, a map that folds the picture flat).
bool rasterQuad(SDL_Surface* target, const SDL_Rect& clip, SDL_Texture* tex, const double m[6],
                uint8_t r, uint8_t g, uint8_t b, uint8_t a, BlendMode blend);
void dropRasterSources();
}  // namespace nv::display::detail
