/*
 * Derives upgrade costs and mission counters from the player record in the one shared state.
 * Nothing here refreshes itself: updateCost must run again after a level changes, and
 * countMissions after a completed flag does.
 */
#include "game/core/globals.h"

namespace game {

Globals& g() {
  static Globals globals;
  return globals;
}

void updateCost() {
  Globals& s = g();
  const PlayerData& p = s.playerData;
  // Level 1 gives 5000 + 3500 = 8500.
  s.wpnUpgrCost = 5000 + 3500 * p.wpnLvl;
  s.armUpgrCost = 4000 + 3000 * p.armLvl;
  s.droUpgrCost = 5000 + 3500 * p.droLvl;
  s.lasUpgrCost = 6000 + 4500 * p.lasLvl;
}

void applyTestLevels() {
  Globals& s = g();
  PlayerData& p = s.playerData;
  // Must precede the overwrites below; a second call would store the test levels instead.
  s.storedLevels = Globals::UpgradeLevels{p.wpnLvl, p.armLvl, p.droLvl, p.lasLvl};
  p.wpnLvl = s.edit.testWPNlvl;
  p.armLvl = s.edit.testARMlvl;
  p.droLvl = s.edit.testDROlvl;
  p.lasLvl = s.edit.testLASlvl;
}

void keepBoughtLevel(int PlayerData::*level) {
  Globals& s = g();
  // Empty means no test levels were applied, so memory already holds the record's own.
  if (!s.storedLevels) return;
  Globals::UpgradeLevels& stored = *s.storedLevels;
  const int bought = s.playerData.*level;
  if (level == &PlayerData::wpnLvl) stored.wpnLvl = bought;
  if (level == &PlayerData::armLvl) stored.armLvl = bought;
  if (level == &PlayerData::droLvl) stored.droLvl = bought;
  if (level == &PlayerData::lasLvl) stored.lasLvl = bought;
}

void countMissions() {
  Globals& s = g();
  s.mission_selected = 1;
  s.max_mission = 1;
  for (int i = 1; i <= 200; ++i) {
    if (s.playerData.missionCompleted[i]) {
      ++s.mission_selected;
      ++s.max_mission;
    }
  }
  // With all 15 missions completed the count reaches 16, so it is capped at 15.
  if (s.mission_selected > s.all_missions) {
    s.mission_selected = s.all_missions;
    s.max_mission = s.all_missions;
  }
}

}  // namespace game
