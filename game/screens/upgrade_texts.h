// The upgrade screen's title texts: the seven labels of each upgrade's detail panel, their
// refresh after a purchase, and the two pop texts, all made by the title-text module, so its
// clean-up before a scene change clears them with the rest.
#pragma once
#include <string>

#include "engine/display/display.h"

namespace game::screens::upgrade_texts {

// Makes the seven texts of one upgrade's panel (key prefix "wpn", "arm", "dro" or "las") with
// its current level, and puts them into the panel.
void launchPanel(const std::string& prefix, int level, nv::Group* panel);
// Rewrites the level, cost and credits labels of all four panels from the record and costs.
void updateTexts();
// "UPGRADED!" at (x, y) on the screen, held as "UpgradePop": grows with one turn and fades.
void popLaunch(double x, double y);
// The same for "MAX LEVEL!", held as "MaxReachedPop".
void pop2Launch(double x, double y);

}  // namespace game::screens::upgrade_texts
