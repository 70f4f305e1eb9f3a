// Content <-> output mapping. The game lays out its screen edges once, for the output it starts
// on; later outputs (a resized window, full screen) show that same area, fitted whole.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/display/display.h"
#include "engine/display/display_private.h"

namespace nv::display {
namespace {
Area& laidOut() {
  static Area area;
  return area;
}
}  // namespace

Mapping fitArea(const Area& area, int outW, int outH) {
  const double w = area.right - area.left, h = area.bottom - area.top;
  Mapping m;
  if (w <= 0 || h <= 0 || outW <= 0 || outH <= 0) return m;
  m.scale = std::min(outW / w, outH / h);
  m.offsetX = (outW - w * m.scale) / 2.0 - area.left * m.scale;
  m.offsetY = (outH - h * m.scale) / 2.0 - area.top * m.scale;
  return m;
}

// Every later output size shows exactly this area, with bars beyond it, so what the game placed
// at its screen edges stays on screen after a resize.
void setLaidOutArea(const Area& area) { laidOut() = area; }
Area laidOutArea() { return laidOut(); }

Mapping mappingFor(int outW, int outH) { return fitArea(laidOut(), outW, outH); }

namespace detail {
void clipToLaidOutArea(SDL_Renderer* renderer, const Mapping& m, int outW, int outH) {
  const Area& a = laidOut();
  // Rounded to whole pixels; the area's edges already lie on the output's edges along the
  // side that limits the scale.
  int x0 = std::clamp(static_cast<int>(std::lround(a.left * m.scale + m.offsetX)), 0, outW);
  int y0 = std::clamp(static_cast<int>(std::lround(a.top * m.scale + m.offsetY)), 0, outH);
  int x1 = std::clamp(static_cast<int>(std::lround(a.right * m.scale + m.offsetX)), 0, outW);
  int y1 = std::clamp(static_cast<int>(std::lround(a.bottom * m.scale + m.offsetY)), 0, outH);
  if (x0 == 0 && y0 == 0 && x1 == outW && y1 == outH) {
    SDL_RenderSetClipRect(renderer, nullptr);
    return;
  }
  SDL_Rect clip{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderSetClipRect(renderer, &clip);
}
}  // namespace detail

}  // namespace nv::display
