/*
 * Hands the game's program and start-up function to the engine's runner.
 */
#include "engine/app/runner.h"
#include "game/wiring/game_program.h"
#include "game/wiring/startup.h"

int main(int argc, char** argv) {
  return nv::app::runMain(argc, argv, game::gameProgram(), game::startUp);
}
