#include "game/screens/register.h"

#include "engine/scene/scene.h"
#include "game/screens/placeholder_menu.h"

namespace game {

void registerScenes() {
  nv::scene::define("menu", [] { return makePlaceholderMenu(); });
}

}  // namespace game
