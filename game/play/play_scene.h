// The mission module, game/play, whose entry this is. Its files are one module, not layers: a
// mission is one loop of cause and effect, and its parts call each other both ways along it.
// Combat finds the ship lost or the boss destroyed and the flow then opens the respawn panel or
// completes the mission, while the flow reads and restores the hit points combat keeps; the
// scene registers the flow's and the boss's listeners, while the boss adds its think step to
// the scene's listeners and the weapons draw with the scene's sheets. The calls that go back up
// are declared in one place each: combat_links.h (combat to the flow and the head-up texts) and
// scene_links.h (the scene to the flow and the boss). Below the module: the game's core,
// effects, texts, lib and levels; above it only the game's wiring, which registers the scene.
//
// The mission scene "play": builds a mission from its level (ship, droid, buttons, head-up texts,
// panels) in its create event, registers its listeners in their fixed order when entered, and
// removes everything again when left. Shell, weapons, combat, enemies, boss and flow do the rest.
#pragma once
#include <functional>
#include <memory>

#include "engine/display/display.h"
#include "engine/display/sprite.h"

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
