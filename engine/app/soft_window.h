// The software renderer in a window. It draws into a picture of its own, as headless does, at
// the window's size as long as the laid-out screen is shown at most one pixel to a content
// unit, else at the size that shows it one to one; the finished picture is scaled to the
// window once (bilinear). So its cost is that of the content, not of the screen: a 3840 x 2160
// screen costs about what 1422 x 800 does.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/display/mapping.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace nv::app {

struct PictureSize {
  int width = 0, height = 0;
};
// The size to draw at for an output of outW x outH pixels that shows area.
PictureSize pictureSizeFor(int outW, int outH, const display::Area& area);

class SoftWindow {
 public:
  SoftWindow() = default;
  SoftWindow(const SoftWindow&) = delete;
  SoftWindow& operator=(const SoftWindow&) = delete;
  ~SoftWindow() { close(); }

  // Makes the picture and its software renderer for window; false (error told) when it cannot.
  bool open(SDL_Window* window, std::string* error);
  void close();
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Surface* picture() const { return picture_; }
  // The window's size in pixels, or false when its surface cannot be had.
  bool windowPixels(int& w, int& h) const;
  // Sizes the picture for the window as it is now, showing area.
  void fit(const display::Area& area);
  // Shows the picture in the window, scaled to it.
  void present();

 private:
  void resize(int w, int h);
  uint32_t pictureFormat() const;
  SDL_Window* window_ = nullptr;
  SDL_Surface* picture_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::vector<uint32_t> pixels_;
};

}  // namespace nv::app
