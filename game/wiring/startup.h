// Game start-up: runs once at launch, after the app is open.
#pragma once
#include "engine/app/runner.h"
#include "game/core/globals.h"

namespace game {
// With the settings compiled in.
void startUp(const nv::app::RunOptions& options);
// With other settings (a build with the test switch on, say).
void startUpWith(const nv::app::RunOptions& options, const Settings& settings);
}  // namespace game
