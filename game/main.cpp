#include "engine/app/runner.h"
#include "game/core/startup.h"
#include "game/wiring/game_program.h"

int main(int argc, char** argv) {
  return nv::app::runMain(argc, argv, game::gameProgram(), game::startUp);
}
