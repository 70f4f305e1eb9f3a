// The mission scene "play": builds a mission from its level (ship, droid, buttons, head-up texts,
// panels) in its create event, registers its listeners in their fixed order when entered, and
// removes everything again when left. Shell, weapons, combat, enemies, boss and flow do the rest.
#pragma once
#include <functional>
#include <memory>

#include "engine/display/display.h"

namespace game::play {

// Registers the scene under the name "play".
void registerPlayScene();

// The image sheets of the mission's animations, made by the create event (empty outside a
// mission; the droid's only for an animated droid).
struct SceneSheets {
  std::shared_ptr<nv::ImageSheet> tail, energy, gem, droid;
};
SceneSheets& sceneSheets();

// Adds a frame listener that the scene's exit event removes with its own (the boss's think
// step, added when the boss arrives). Runs after every listener registered before it.
void addSceneFrameListener(std::function<void()> fn);

}  // namespace game::play
