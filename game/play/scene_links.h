// What the scene registers from the mission flow and the boss: the back key, the pause button,
// the panel buttons, the diamond refresh, the boss's arrival test and the leaderboard score.
// Defined by the flow (flow.cpp) and the boss (boss.cpp), which themselves use the scene's
// sheets and listeners (why the mission module is one, see play_scene.h).
#pragma once
#include "engine/input/input.h"

namespace game::play {

// Key listener: the back key opens or closes the pause panel, or leaves from the respawn panel.
bool onBackKey(const nv::KeyEvent& event);
// Tap listener of the pause button.
bool onPauseTap(const nv::TapEvent& event);
// Tap listener of the panels' buttons, acting by the button's name.
bool onButtonTap(const nv::TapEvent& event);
// Frame listener: the diamonds label is reread every 1000 ms under the respawn panel.
void refreshDiamonds();
// Frame listener: brings the boss in once the level's last enemy is gone.
void checkBossSpawn();
// Sends the total score to the leaderboard (first step of leaving the scene).
void sendLeaderboardScore();

}  // namespace game::play
