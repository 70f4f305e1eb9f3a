// The head-up text module `scorePopup`: the mission scene's bitmap texts (floating scores in
// "FONT2", the countdown, the credits, diamond, armour and laser labels, the grab hint and the
// panel captions in "FONT1"), each held in a field, plus the credits label's frame listener.
// Depends on engine/bmtext, engine/anim, engine/app and the shared globals.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/texts/game_fonts.h"

namespace game {

struct ScorePopup {
  TextRef scorePop, launchTimer, credits, diamonds, HP, HPDRO, laser, grab;
  TextRef respawn, cost, paused, resume, menu;

  // Registers "FONT2" (the title module's create registers "FONT1" first).
  void create();
  // A floating text at an object at (x, y) of height h (h may be left out): it wobbles, rises
  // (or sinks, near the top) by 100 while fading over 2000 ms, then removes itself. The first
  // one of a mission starts UpdateCredits.
  void Launch(const std::string& text, double x, double y, std::optional<double> h = std::nullopt);
  void Launch(double number, double x, double y, std::optional<double> h = std::nullopt);
  // One countdown step: "3", "2", "1" for n = 3, 2, 1, "GO!" for 0; other n make nothing.
  void LaunchTimer(int n);
  // A pause-panel caption: "paused", "resume" or "menu"; any other kind makes nothing.
  void Launch2(std::string_view kind);
  void LaunchCredits();
  void LaunchDiamonds();
  void LaunchHP();
  void LaunchHPDRO();
  void LaunchLaser();
  void LaunchGrab(double x, double y);
  void LaunchRespawn();
  void LaunchCost(double n);
  // Frame listener: the credits label follows the record while it exists.
  void UpdateCredits();
  // Stops UpdateCredits, drops every field and removes every bitmap text that exists.
  void cleanUp();
  // Whether UpdateCredits is registered as a frame listener.
  bool updatingCredits() const { return updating_; }

 private:
  bool updating_ = false;
};

// The one module instance.
ScorePopup& scorePopup();

}  // namespace game
