// Upgrade screen labels on top of the title-text seam the front-end scenes share.
#include "game/screens/upgrade_texts.h"

#include <cstdio>

#include "engine/anim/anim.h"
#include "game/core/globals.h"
#include "game/screens/screen_texts.h"

namespace game::screens::upgrade_texts {
namespace {

constexpr const char* kPrefixes[] = {"wpn", "arm", "dro", "las"};

int levelOf(const std::string& prefix) {
  const PlayerData& p = g().playerData;
  if (prefix == "wpn") return p.wpnLvl;
  if (prefix == "arm") return p.armLvl;
  if (prefix == "dro") return p.droLvl;
  return p.lasLvl;
}

double costOf(const std::string& prefix) {
  const Globals& s = g();
  if (prefix == "wpn") return s.wpnUpgrCost;
  if (prefix == "arm") return s.armUpgrCost;
  if (prefix == "dro") return s.droUpgrCost;
  return s.lasUpgrCost;
}

std::string detailTitle(const std::string& prefix) {
  if (prefix == "wpn") return "BASIC WEAPON";
  if (prefix == "arm") return "SHIP ARMOR";
  if (prefix == "dro") return "DROID SUPPORT";
  return "LASER";
}

void launchInto(const std::string& key, const std::string& shows, nv::Group* panel) {
  nv::Ref<nv::Object> text = texts::launch(key);
  texts::setText(key, shows);
  if (nv::Object* t = text.get(); t && panel) panel->insert(t);
}

void pop(const std::string& key, const std::string& shows, double x, double y) {
  nv::Ref<nv::Object> text = texts::launch(key);
  if (!text) return;
  texts::setText(key, shows);
  text->x = x;
  text->y = y;
  text->xScale = text->yScale = 0.01;
  text->rotation = 0;
  nv::anim::to(text, {.time = 500, .xScale = 1.4, .yScale = 1.4, .rotation = 360.0});
  nv::anim::to(text, {.time = 2000, .alpha = 0.0});
}

}  // namespace

std::string number(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14g", value);
  return buf;
}

void launchPanel(const std::string& prefix, int level, nv::Group* panel) {
  launchInto(prefix, detailTitle(prefix), panel);
  launchInto(prefix + "LvlLab", "LEVEL " + number(level), panel);
  launchInto(prefix + "CostLab", "UPGRADE COST:", panel);
  launchInto(prefix + "UpCostLab", number(costOf(prefix)), panel);
  launchInto(prefix + "Available", "AVAILABLE:", panel);
  launchInto(prefix + "AvailableCr", number(g().playerData.credits), panel);
  launchInto(prefix + "UpgrLab", "UPGRADE!", panel);
}

void updateTexts() {
  for (const std::string prefix : kPrefixes) {
    texts::setText(prefix + "LvlLab", "LEVEL " + number(levelOf(prefix)));
    texts::setText(prefix + "UpCostLab", number(costOf(prefix)));
    texts::setText(prefix + "AvailableCr", number(g().playerData.credits));
  }
}

void popLaunch(double x, double y) { pop("UpgradePop", "UPGRADED!", x, y); }
void pop2Launch(double x, double y) { pop("MaxReachedPop", "MAX LEVEL!", x, y); }

}  // namespace game::screens::upgrade_texts
