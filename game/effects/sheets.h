// Sprite-sheet descriptions of the four animated images of a mission: where every frame lies in
// its sheet image. The mission scene hands each to nv::display::newImageSheet with its image
// ("Images/droid.png", "Images/energy.png", "Images/gem.png", "Images/tail.png"). The tables
// are written at build time by tools/sheet_table from assets/ui_art/sheets.json, the frame list
// the sheet images are baked from, so the two cannot disagree.
#pragma once
#include "engine/display/display.h"
#include "engine/display/sprite.h"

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
