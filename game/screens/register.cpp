// Every scene of the game is registered here by its name, one line each.
#include "game/screens/register.h"

#include <memory>

#include "engine/scene/scene.h"
#include "game/play/play_scene.h"

namespace game {
namespace screens {
std::shared_ptr<nv::scene::Scene> makeMenu();
std::shared_ptr<nv::scene::Scene> makeAbout();
std::shared_ptr<nv::scene::Scene> makeMissionSelect();
std::shared_ptr<nv::scene::Scene> makeRateRequest();
std::shared_ptr<nv::scene::Scene> makeUpgradeScreen();
std::shared_ptr<nv::scene::Scene> makeShop();
}  // namespace screens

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
