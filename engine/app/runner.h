// The executable's command line and main loop, shared by the game and tools:
//   <program> [--fullscreen] [--window WxH] [--renderer NAME] [run options]
//   <program> --headless [--size WxH] [run options]
// Run options, the same in a window and headless: [--frames N | --seconds S] [--data-dir DIR]
//   [--game-data DIR] [--seed N] [--input FILE] [--screenshot MS:FILE]... [--stats]
// The top of the engine: it opens the app and plugs the facilities into each other (native's
// error alerts, bmtext's captions for them), so it may include every facility; none includes it.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/program.h"

namespace nv::app {

struct RunOptions {
  bool headless = false;
  bool fullscreen = false;
  int width = 1280, height = 800;
  bool sizeGiven = false;  // --size: a window opens at exactly that size
  long frames = -1;        // frames to run (-1: headless 600, a window until closed)
  double seconds = -1;     // game seconds to run
  std::string recordDir;   // where records go ("" = the user's data folder)
  bool seedGiven = false;
  unsigned long long seed = 0;
  std::string inputFile;
  std::vector<std::pair<double, std::string>> screenshots;  // (ms, file)
  bool stats = false;
  std::string dataDir;            // game data (images, sounds, levels)
  std::string renderer = "auto";  // window only
};

// Parses argv; false with a message on a bad flag.
bool parseOptions(int argc, char** argv, RunOptions& out, std::string* error);
std::string usage();

// Takes the program's definition (core/program.h), parses the options, opens the app, calls
// startGame, then runs the window loop or the headless frames. Returns the process exit code.
int runMain(int argc, char** argv, const ProgramDef& def,
            const std::function<void(const RunOptions&)>& startGame);

}  // namespace nv::app
