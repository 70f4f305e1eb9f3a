// The front-end scenes, one fresh scene per visit, for the scene register (game/wiring).
#pragma once
#include <memory>

#include "engine/scene/scene.h"
#include "game/screens/upgrades.h"  // makeUpgradeScreen, "upgrademenu"

namespace game::screens {

std::shared_ptr<nv::scene::Scene> makeMenu();           // "menu"
std::shared_ptr<nv::scene::Scene> makeAbout();          // "about"
std::shared_ptr<nv::scene::Scene> makeMissionSelect();  // "playmenu"
std::shared_ptr<nv::scene::Scene> makeRateRequest();    // "ratemenu"
std::shared_ptr<nv::scene::Scene> makeShop();           // "shop"

}  // namespace game::screens
