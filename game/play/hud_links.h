// The head-up texts as the scene's shell and weapons use them: made in the create event, placed,
// rewritten and faded through these calls, dropped by the exit event. A thin layer over the
// head-up text module (game/texts/score_popup.h), so the shell names labels, not fields.
#pragma once
#include <string>

#include "engine/display/display.h"

namespace game::play {

// The labels of the mission scene.
enum class HudLabel {
  Credits,
  Diamonds,
  ShipArmour,
  DroidArmour,
  Laser,
  Grab,
  Respawn,
  Cost,
  Paused,
  Resume,
  Menu,
  Countdown
};

// The title-text font "FONT1" (first of the create event's text steps).
void hudCreateTitleFont();
// The head-up text module's own font "FONT2".
void hudCreate();
// The credits, diamonds, armour, grab hint and laser labels, all at alpha 0; the grab hint at
// (grabX, grabY); the droid armour label only withDroid.
void hudLaunchLabels(double grabX, double grabY, bool withDroid);
// The respawn panel's captions "RESPAWN!" and "COST: 2", inserted into it.
void hudLaunchRespawnCaptions(nv::Group* respawnPanel);
// The pause panel's captions "GAME PAUSED", "RESUME", "MENU", inserted into it.
void hudLaunchPauseCaptions(nv::Group* pausePanel);
// The label's display object (empty while there is none).
nv::Ref<nv::Object> hudLabel(HudLabel label);
// Rewrites a label; the last text given is what hudText reports.
void setHudText(HudLabel label, const std::string& text);
std::string hudText(HudLabel label);
// One countdown step: "3", "2", "1" for n = 3, 2, 1, "GO!" for 0.
void hudLaunchTimer(int n);
// Drops the labels and every bitmap text (exit event).
void hudCleanUp();

}  // namespace game::play
