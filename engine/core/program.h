// Program: what the engine calls the program it runs. The game fills one ProgramDef at start,
// before anything else (the runner does it with what it is given), so the engine itself names
// nothing of the game: not its name in messages, windows and folders, nor what its data folder
// holds.
// Depends on nothing.
#pragma once
#include <string>
#include <vector>

namespace nv {

struct ProgramDef {
  // The executable's name: it begins every line for the terminal ("name: ..."), the usage
  // text, the user's data folder ($XDG_DATA_HOME/name), <prefix>/share/name and the lock file.
  std::string name = "program";
  // The window's title; a start that fails says "<title> cannot start" in its message box.
  std::string title = "Program";
  // The window icon, a path under the data folder ("": the system's own).
  std::string icon;
  // What a data folder holds: each of these folders, none of them empty.
  std::vector<std::string> dataFolders;
  // Where the level runtime finds level descriptions (<levelFolder>/<name>.json) and the images
  // their assets name (<levelArtFolder>/<file>), folders under the data folder.
  std::string levelFolder = "levels", levelArtFolder = "images";
  // The font of the engine's own captions (alerts), a .fnt under the data folder.
  std::string overlayFont;
  // How a data folder is made (a command), and the folder that build leaves the executable in
  // with its data folder beside it ("data"), for the messages of a start without one.
  std::string dataBuiltBy, buildDir;
};

// Replaces the program's definition; call before the engine starts.
void setProgram(ProgramDef def);
// The definition in use (ProgramDef's defaults until setProgram).
const ProgramDef& program();

}  // namespace nv
