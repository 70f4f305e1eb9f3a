// The mission scene "play": builds a mission from its level (ship, droid, buttons, head-up texts,
// panels) in its create event, registers its listeners in their fixed order when entered, and
// removes everything again when left. Shell, weapons, combat, enemies, boss and flow do the rest.
#pragma once

namespace game::play {

// Registers the scene under the name "play".
void registerPlayScene();

}  // namespace game::play
