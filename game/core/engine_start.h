// The engine side of start-up: particle and text facilities, the physics world and the
// screen-edge metrics. Runs once however many units ask for it.
#pragma once

namespace game {
void startEngine();
}
