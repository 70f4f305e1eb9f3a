// What the engine calls this game: its name, window, data folder and the command that builds
// that folder. main() hands it to the runner; tools and tests that start the engine themselves
// hand it over with nv::setProgram first.
#pragma once
#include "engine/core/program.h"

namespace game {
const nv::ProgramDef& gameProgram();
}
