#include "game/wiring/game_program.h"

namespace game {

const nv::ProgramDef& gameProgram() {
  static const nv::ProgramDef def{
      .name = "nova-vanguard",
      .title = "NOVA VANGUARD",
      .icon = "Images/window_icon.png",
      // The art, the bitmap fonts and the missions; sounds are left out, as the game plays
      // without them.
      .dataFolders = {"Images", "fonts", "levels"},
      .levelFolder = "levels",
      .levelArtFolder = "Images",
      .overlayFont = "fonts/ui.fnt",
      .dataBuiltBy = "./play.sh",
      .buildDir = "build-play",
  };
  return def;
}

}  // namespace game
