// Every scene of the game is registered here by its name, one line each.
#include "game/wiring/register.h"

#include "engine/scene/scene.h"
#include "game/play/play_scene.h"
#include "game/screens/screens.h"

namespace game {

void registerScenes() {
  play::registerPlayScene();
  nv::scene::define("menu", screens::makeMenu);
  nv::scene::define("about", screens::makeAbout);
  nv::scene::define("playmenu", screens::makeMissionSelect);
  nv::scene::define("ratemenu", screens::makeRateRequest);
  nv::scene::define("upgrademenu", screens::makeUpgradeScreen);
  nv::scene::define("shop", screens::makeShop);
}

}  // namespace game
