// The display as the app runs it: set up on a renderer, stepped and drawn each frame, shut down.
// Internal to the engine: engine/app includes it, and the tests, benches and tools that stand in
// for the app; the game never does.
#pragma once
#include <cstddef>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace nv::display {

// Set up texture loading on a renderer (a window's, or a software one for headless drawing).
void init(SDL_Renderer* renderer, const std::string& dataDir);
// Headless: the surface its software renderer draws into, so pictures can be drawn into it
// directly (there is no window to ask for it); nullptr forgets it.
void setSoftwareTarget(SDL_Surface* target);
// The surface set above, or nullptr.
SDL_Surface* softwareTarget();
// Frees every texture and the copies made from them (before the renderer goes); the tree stays.
void shutdown();

// Decodes the image file at a full path into a new surface the caller frees; nullptr with *why
// set when it is not a regular file of at most kMaxImageBytes or does not decode.
SDL_Surface* loadImageFile(const std::string& fullPath, std::string* why);
// The largest image file read: the biggest shipped picture is under 2 MB.
inline constexpr size_t kMaxImageBytes = 64u << 20;

// Per-frame: advances sprite animations.
void update(double nowMs);

// What one picture drew.
struct DrawStats {
  int objects = 0, drawCalls = 0;
};
// Draw the whole tree (stage, then overlay) onto the renderer's current target.
DrawStats draw(int outWidth, int outHeight);

}  // namespace nv::display
