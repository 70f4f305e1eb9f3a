// What the developer tools that run the game headless share: opening the app with a clear line
// when it will not open, the game started as its own headless run starts it, a throw-away record
// folder, and controls found by name. Header only: this folder has no CMakeLists.txt of its own.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/app/app.h"
#include "engine/app/runner.h"
#include "engine/bmtext/bmtext.h"
#include "engine/display/display.h"
#include "engine/native/native.h"
#include "game/wiring/game_program.h"
#include "game/wiring/startup.h"

namespace tool {

// The game's data folder: NV_DATA_DIR, else build/data (the tools run from the repository's top).
inline std::string gameDataDir() {
  const char* dir = std::getenv("NV_DATA_DIR");
  return dir ? dir : "build/data";
}

// The engine told the game's names and data folder, as the executable tells it; before
// anything looks for the data folder.
inline void nameTheGame() { nv::setProgram(game::gameProgram()); }

// Opens the headless app on dataDir, or with a renderer named ("software", "opengl", ...) a
// window drawn by it (still stepped by the tool, as fast as it can); false, with
// "<name>: <reason>" on stderr, when it will not.
inline bool openHeadlessApp(const char* name, const std::string& dataDir,
                            const std::string& windowRenderer = "") {
  nameTheGame();
  nv::app::Config cfg;
  cfg.headless = windowRenderer.empty();
  if (!cfg.headless) {
    cfg.renderer = windowRenderer;
    cfg.exactWindowSize = true;  // pictures are compared with headless ones of this size
  }
  cfg.dataDir = dataDir;
  std::string err;
  if (nv::app::init(cfg, &err)) return true;
  std::fprintf(stderr, "%s: %s\n", name, err.c_str());
  return false;
}

// Starts the game in the open app as the executable's headless run does: "Runtime error"
// alerts, the on-screen text overlay, then the game's start-up with run (made headless).
inline void startGame(nv::app::RunOptions run) {
  nv::native::installErrorAlerts();
  nv::bmtext::installOverlayText();
  run.headless = true;
  game::startUp(run);
}

// A fresh folder of its own under /tmp (for a run's record), removed with everything in it when
// this goes; path() is empty when it could not be made.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The first object of that name on the stage (or in `in`), depth first; null when there is none.
inline nv::Object* findNamed(const std::string& name, nv::Group* in = nullptr) {
  if (!in) in = nv::display::stage();
  for (nv::Object* o : in->children()) {
    if (o->name == name) return o;
    if (o->kind == nv::Kind::Group)
      if (nv::Object* hit = findNamed(name, static_cast<nv::Group*>(o))) return hit;
  }
  return nullptr;
}

}  // namespace tool
