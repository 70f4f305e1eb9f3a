#include "game/play/play_scene.h"

namespace game::play {

void registerPlayScene() {}

}  // namespace game::play
