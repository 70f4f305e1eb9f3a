// Content <-> output mapping: how the laid-out content area fits into a window or picture of any
// size (drawing and touches alike), with bars beyond it.
#pragma once

namespace nv::display {

// Content <-> output mapping: output = content * scale + offset.
struct Mapping {
  double scale = 1, offsetX = 0, offsetY = 0;
};
// A rectangle in content units.
struct Area {
  double left = 0, top = 0, right = 1280, bottom = 800;
};
// The area fitted whole into an output of the given size at the largest scale, centred.
Mapping fitArea(const Area& area, int outWidth, int outHeight);
// Sets the area the game laid itself out for (the visible screen at start-up).
void setLaidOutArea(const Area& area);
// The laid-out area (the content area until set); every output size shows exactly it.
Area laidOutArea();
// The laid-out area fitted into an output of the given pixel size (drawing and touches alike).
Mapping mappingFor(int outWidth, int outHeight);

}  // namespace nv::display
