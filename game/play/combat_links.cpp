// Head-up texts combat changes.
#include "game/play/combat_links.h"

#include <cmath>

#include "engine/anim/anim.h"

namespace game::play {

namespace {
// The head-up text module is not in the game yet: its labels are reached through these refs,
// empty until it exists, so every label call below does nothing meanwhile.
nv::Ref<nv::Object> shipArmourLabel() { return {}; }
nv::Ref<nv::Object> droidArmourLabel() { return {}; }

void pop(const nv::Ref<nv::Object>& label, double up, double normal) {
  if (!label) return;
  nv::anim::TransitionDef out;
  out.time = 300;
  out.xScale = out.yScale = up;
  out.onComplete = [label, normal] {
    nv::anim::TransitionDef back;
    back.time = 300;
    back.xScale = back.yScale = normal;
    nv::anim::to(label, back);
  };
  nv::anim::to(label, out);
}
}  // namespace

void showFloatingScore(double, double, double, double) {}
void setShipArmourText(const std::string&) {}
void setDroidArmourText(const std::string&) {}
void popShipArmourLabel() { pop(shipArmourLabel(), 0.9, 0.7); }
void popDroidArmourLabel() { pop(droidArmourLabel(), 0.8, 0.6); }
void setDiamondsText(double) {}

std::string armourText(const char* prefix, double hp, double cHP) {
  double pct = cHP > 0 ? std::floor(100 * hp / cHP) : 0;
  if (!(pct > 0)) pct = 0;
  return std::string(prefix) + std::to_string(static_cast<long long>(pct)) + "%";
}

}  // namespace game::play
