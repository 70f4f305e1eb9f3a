// The texts the mission flow shows: the end titles "LEVEL COMPLETE!" and "MISSION FAILED" at the
// screen centre, and the floating bonus text. Kept apart so the flow stays free of the text
// modules' details.
#pragma once
#include <string>

namespace game::play {

// Shows the title text of key "lvlcomplete" or "gameover" at the screen centre.
void showEndTitle(const char* key);
// The caption of the end title shown in the mission being played ("" before its end).
std::string endTitleShown();
// A floating text rising from (x, y).
void showFloatingText(const std::string& text, double x, double y);

}  // namespace game::play

namespace game::play {
// A number as the game's texts write it (no point for a whole value).
std::string numberText(double value);
}  // namespace game::play
