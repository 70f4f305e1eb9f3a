// The upgrade screen (scene "upgrademenu"): credits buy the next level of the four upgrades.
#pragma once
#include <memory>

#include "engine/scene/scene.h"

namespace game::screens {

// True until the first icon tap of the run; while true an icon opens its panel at once,
// afterwards only after 500 ms. Outlasts the screen's visits.
extern bool first_time;

// A fresh upgrade screen for one visit.
std::shared_ptr<nv::scene::Scene> makeUpgradeScreen();

}  // namespace game::screens
