// Software renderer: a layer of additive sprites (turned, scaled, tinted) summed over black at a
// reduced resolution by our own loops, then scaled up linearly and added to the output. SDL's
// triangle filler and its scaled additive copy (through a scratch surface made every time) cost
// several times as much a pixel.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/display/display.h"

namespace nv::display {

class SoftAddLayer {
 public:
  // True when the renderer draws in software to an output this layer can reach.
  static bool usable(SDL_Renderer* renderer);
  // True when tex has pixels kept for drawing by hand.
  static bool hasPixels(SDL_Texture* tex);
  // A cleared layer of w x h pixels.
  void begin(int w, int h);
  // The texture's whole picture under m (texture pixel -> layer pixel), each pixel nearest to
  // the sample point, its colour times (r, g, b) and its alpha times a, added.
  void sprite(SDL_Texture* tex, const Affine& m, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
  // The layer scaled to outW x outH and added to the renderer's output (within its clip).
  // False when nothing could be drawn.
  bool addTo(SDL_Renderer* renderer, int outW, int outH);

 private:
  int w_ = 0, h_ = 0;
  std::vector<uint32_t> px_;  // 0x00RRGGBB sums, each channel held at 255
  std::vector<uint32_t> rowA_, rowB_;
  std::vector<uint16_t> weights_;  // the scale-up's column weights (addTo)
};

}  // namespace nv::display
