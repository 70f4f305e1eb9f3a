// The mission's flow: the pause panel and the respawn panel with their buttons and the back key,
// the paid respawn, the completion that follows the boss's destruction, the failed mission, the
// quit from the pause panel, the mission achievements, the rating decision and the leaderboard
// score sent on every way out. The panel objects and the freeze are the shell's.
#pragma once
#include <string>

#include "engine/display/display.h"
#include "engine/input/input.h"
#include "game/play/combat_links.h"
#include "game/play/scene_links.h"

namespace game::play {

// Panel slides (content y of the panel group's origin) and their times. Out of sight the pause
// panel waits this far above the screen's top and the respawn panel this far below its bottom;
// the quit from the pause panel slides it a little higher.
constexpr double kPausePanelShownY = 240, kRespawnPanelShownY = 800;
constexpr double kPausePanelHiddenAbove = 250, kRespawnPanelHiddenBelow = 450;
constexpr double kPausePanelQuitAbove = 300;
constexpr double kPauseSlideMs = 500, kRespawnSlideMs = 400;
constexpr double kDiamondsRefreshMs = 1000;
constexpr int kRespawnCostStep = 2;  // first respawn of a mission 2, then 4, 6, ...
constexpr double kRespawnWakeMs = 2000;
constexpr double kEndSceneDelayMs = 2000;  // after "MISSION FAILED" or "LEVEL COMPLETE!"
constexpr double kQuitSceneDelayMs = 1500;

// Credits the first completion of mission m pays: 2500 + 400 x m.
double completionBonus(int mission);
// The rating request follows the completion when mission 4 is complete, the store's rating page
// has never been opened and the request has not been offered in this run.
bool ratingRequestDue();

// Opens or closes the pause panel (freezing or waking the mission).
void togglePause();
// The panel button's action, by its name ("resume", "menu", "respawn", "dollar", "menu2").
void onButtonAction(nv::Object* button);
// The respawn panel slides out and the mission fails (leave button and back key).
void leaveFromRespawnPanel();
// Level objects of the rocks and enemies layers near the ship's start fade out and go, unpaid.
void clearNearEnemies();
// A paid respawn: the ship and droid come back and the countdown plays again.
void respawnShip();
// Ends the mission as failed: record saved, "MISSION FAILED", mission select 2000 ms later.
void missionFailed();
// The quit from the pause panel: record saved, mission select 1500 ms after the fade.
void quitMission();
// Game-service achievements of missions 1, 5, 10 and 15, on their first completion.
void unlockMissionAchievements();

// The scene that follows a completed mission ("ratemenu" or "playmenu"), as decided.
const std::string& sceneAfterCompletion();

}  // namespace game::play
