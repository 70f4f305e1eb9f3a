// Head-up texts combat changes: the armour labels and their pop, the diamonds label and the
// floating score, through the scene's head-up labels.
#include "game/play/combat_links.h"

#include <cmath>

#include "engine/anim/anim.h"
#include "game/play/hud_links.h"
#include "game/texts/number_format.h"
#include "game/texts/score_popup.h"

namespace game::play {

namespace {
// normal must be the label's resting scale, since the second move leaves it there.
void pop(const nv::Ref<nv::Object>& label, double up, double normal) {
  if (!label) return;
  nv::anim::TransitionDef out;
  out.time = 300;
  out.xScale = out.yScale = up;
  out.onComplete = [label, normal] {
    // Tested again because the label may have gone during the first 300 ms.
    if (!label) return;
    nv::anim::TransitionDef back;
    back.time = 300;
    back.xScale = back.yScale = normal;
    nv::anim::to(label, back);
  };
  nv::anim::to(label, out);
}
}  // namespace

void showFloatingScore(double value, double x, double y, double h) {
  scorePopup().Launch(value, x, y, h);
}
void setShipArmourText(const std::string& text) { setHudText(HudLabel::ShipArmour, text); }
void setDroidArmourText(const std::string& text) { setHudText(HudLabel::DroidArmour, text); }
void popShipArmourLabel() { pop(hudLabel(HudLabel::ShipArmour), 0.9, 0.7); }
void popDroidArmourLabel() { pop(hudLabel(HudLabel::DroidArmour), 0.8, 0.6); }
void setDiamondsText(double diamonds) { setHudText(HudLabel::Diamonds, formatNumber(diamonds)); }

std::string armourText(const char* prefix, double hp, double cHP) {
  // Rounded down: 149 of 200 shows 74%, and 1 of 500 shows 0% though hit points remain. A full
  // value of 0 gives 0% instead of dividing by it.
  double pct = cHP > 0 ? std::floor(100 * hp / cHP) : 0;
  // Turns negative results, and a result that is not a number, into 0. There is no upper limit, so
  // hp above cHP shows more than 100%.
  if (!(pct > 0)) pct = 0;
  return std::string(prefix) + std::to_string(static_cast<long long>(pct)) + "%";
}

}  // namespace game::play
