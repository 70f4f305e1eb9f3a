// Shared game state: the settings (`edit`), the constants and flags set at start-up, the
// screen-edge metrics, the upgrade costs, the mission counters and the player record
// `playerData`. One instance for the whole run; start-up fills it (game/wiring/startup.cpp).
// Scenes read and change these fields directly by their names.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/app.h"

namespace game {

// The settings: fixed values compiled in; nothing changes them at run time.
struct Settings {
  bool googlePlayServices_on = true;
  bool IAP_on = true;
  std::string googlePlay_higscore = "NVLB0TOTALSCORE001";
  std::array<std::string, 6> googlePlay_achievement = {"",
                                                       "NVACH1MISSION01OK1",
                                                       "NVACH2MISSION05OK1",
                                                       "NVACH3MISSION10OK1",
                                                       "NVACH4MISSION15OK1",
                                                       "NVACH5ALLUPGRADES1"};  // 1..5
  std::string packageName = "games.novavanguard.shooter";
  // Store products in this order: 10000, 50000, 80000 credits; 5, 15, 25 diamonds; the bundle.
  std::array<std::string, 7> productID = {
      "games.novavanguard.shooter.credits",    "games.novavanguard.shooter.credits50k",
      "games.novavanguard.shooter.credits80k", "games.novavanguard.shooter.diamonds5",
      "games.novavanguard.shooter.diamonds15", "games.novavanguard.shooter.diamonds25",
      "games.novavanguard.shooter.bundle"};
  std::string gameTitle = "NOVA VANGUARD";
  std::string aboutText =
      "NOVA VANGUARD - GAME DESIGN, CODE, GRAPHICS AND MUSIC BY THE NOVA VANGUARD TEAM. "
      "CONTACT: TEAM@NOVAVANGUARD.GAMES";
  std::string rateText =
      "I WOULD BE GRATEFUL IF YOU RATE AND WRITE A REVIEW FOR THIS GAME. THIS WAY YOU CAN HELP "
      "ME PROMOTE IT, SO MORE USERS WILL PLAY!";
  bool tailVisible = true;
  bool droidAnimated = true;
  bool energyAnimated = true;
  bool diamondAnimated = true;
  bool testON = false;
  int testMission = 10;
  int testWPNlvl = 5, testARMlvl = 5, testDROlvl = 3, testLASlvl = 3;
};

// The player record, typed. Lists are indexed from 1 as the game counts them (index 0 unused).
struct PlayerData {
  double credits = 7000;
  int wpnLvl = 1, armLvl = 0, droLvl = 0, lasLvl = 1;
  bool musicOn = true, soundsOn = true;
  std::array<double, 121> enemiesDestroyed{};  // 1..120
  std::array<double, 61> achievement{};  // 1..60; 22 score, 30 shop bonus, 50 diamonds, 60 rated
  std::array<bool, 201> missionCompleted{};  // 1..200
  // Store transactions already credited, so a purchase delivered again is not paid twice.
  std::vector<std::string> creditedTransactions;
};

// Slots of `achievement` used as storage.
enum AchievementSlot {
  kSlotSynced = 11,
  kSlotScore = 22,
  kSlotShopBonus = 30,
  kSlotDiamonds = 50,
  kSlotRated = 60
};

// The screen-edge metrics (centerX, screenLeft, screenBottom, ...) are the app's own, taken once
// by the engine start; scenes read them as fields of g() like the rest.
struct Globals : nv::app::Metrics {
  Settings edit;
  // Constants.
  int maxwpnLvl = 8, maxarmLvl = 10, maxdroLvl = 6, maxlasLvl = 6;
  int all_missions = 15;
  // Counters and flags.
  int max_mission = 1;
  int mission_selected = 1;
  std::string defaultTransition = "crossFade";
  bool playGo = false;
  // From mission select's GO until the mission's scene is entered: the background is going
  // away, and a resume must not make one that would outlive the mission.
  bool missionEntering = false;
  bool rateDisplayed = false;
  // Upgrade costs (updateCost).
  double wpnUpgrCost = 0, armUpgrCost = 0, droUpgrCost = 0, lasUpgrCost = 0;
  PlayerData playerData;
  // The record's own upgrade levels while the test switch has put its levels in memory: every
  // save writes these, so the test levels never reach the disk.
  struct UpgradeLevels {
    int wpnLvl = 1, armLvl = 0, droLvl = 0, lasLvl = 1;
  };
  std::optional<UpgradeLevels> storedLevels;
};

// The one instance.
Globals& g();

// Recomputes the four upgrade costs from the record's levels.
void updateCost();
// Recounts max_mission and mission_selected from missionCompleted (every completed flag counts).
void countMissions();
// Keeps the record's upgrade levels aside and puts the test switch's levels in memory.
void applyTestLevels();
// After an upgrade was bought at its level in memory: the record's own level of it becomes
// that level too, so the file never holds the credits paid without the level they bought.
void keepBoughtLevel(int PlayerData::*level);
// Saves the player record; false (and a log line, the reason in *why) when it could not be
// written. The first failure of a run also tells the player in an alert; play goes on either way.
bool savePlayerData(std::string* why = nullptr);

}  // namespace game
