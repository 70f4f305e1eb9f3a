// Game start-up: runs once at launch, after the app is open.
#pragma once
#include "engine/app/runner.h"

namespace game {
void startUp(const nv::app::RunOptions& options);
}
