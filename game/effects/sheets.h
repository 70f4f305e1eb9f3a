// Sprite-sheet descriptions of the four animated images of a mission: where every frame lies in
// its sheet image. The mission scene hands each to nv::display::newImageSheet with its image:
//   droid  "Images/droid.png"   18 frames, sheet 1172 x 196, frames shown 144 x 100
//   energy "Images/energy.png"   5 frames, sheet 320 x 44,   frames shown 64 x 64
//   gem    "Images/gem.png"     20 frames, sheet 1978 x 366, frames shown 196 x 183
//   tail   "Images/tail.png"    13 frames, sheet 1464 x 44,  frames shown 128 x 46
#pragma once
#include "engine/display/display.h"

namespace game {
namespace droid {
// The companion droid's frames.
const nv::SheetFrames& getSheet();
}  // namespace droid
namespace energy {
// The energy bolt's frames.
const nv::SheetFrames& getSheet();
}  // namespace energy
namespace gem {
// The diamond's frames (frame 18 is stored untrimmed).
const nv::SheetFrames& getSheet();
}  // namespace gem
namespace tail {
// The engine flame's frames.
const nv::SheetFrames& getSheet();
}  // namespace tail
}  // namespace game
