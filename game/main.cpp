/*
 * Hands control to the engine's runner, with game::startUp passed in.
 */
#include "engine/app/runner.h"
#include "game/core/startup.h"

int main(int argc, char** argv) { return nv::app::runMain(argc, argv, game::startUp); }
