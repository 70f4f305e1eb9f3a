// Random input for the soak, biased so that it gets through the menus into missions and back:
// most presses go to the controls that lead on (play, GO, respawn, resume), found by name on
// screen; the rest are stray taps and drags, the back key, the fire key and suspend/resume.
// Everything goes through the engine's input queue, as a player's fingers and keys would.
// On the front-end screens most presses follow the round of tour.h; in a mission the scripted
// pilot flies (so that bosses and mission ends come up), or random input for a while, until it is
// time to leave the way the round wants. Alerts are answered by taps on their buttons as drawn.
// No press, stray tap or drag lands on a control that would end part of the round for good
// (the main menu's rating button before the rating request), so the coverage does not depend
// on the seed.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/play/pilot.h"
#include "tour.h"

namespace soak {

class RandomPlayer {
 public:
  RandomPlayer(uint64_t seed, Tour& tour) : rng_(seed), tour_(tour) {}
  // Queues this frame's input for the scene shown (delivered by the next frame).
  void step(const std::string& scene);
  // Lifts the finger and the fire key (before a quiet spell).
  void release();
  // Answers the open alert in its time, and nothing else (while the counters are read).
  void answerAlerts() { answerAlert(); }

  long presses() const { return presses_; }
  long pilotedMissions() const { return piloted_; }
  long suspends() const { return suspends_; }
  long backKeys() const { return backKeys_; }
  // Alerts that a tap on one of their drawn buttons did not answer.
  const std::vector<std::string>& unansweredAlerts() const { return unanswered_; }

 private:
  // A touch from (x0, y0) to (x1, y1) over `frames` frames; a still one is a press (a tap).
  struct Touch {
    bool active = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int frames = 0, done = 0;
  };
  void startSomething(const std::string& scene);
  // A press (touch down, then up a few frames later) on a named control, or on `wanted` only.
  bool pressNamedControl(const std::string& wanted = "");
  // A tap on the named control (the mission's panels act on taps).
  bool tapNamedControl(const std::string& name);
  void missionStep();
  void finishMission();
  void flyIntoNearestEnemy();
  void advanceTouch();
  void answerAlert();
  double real() { return rng_.real(); }
  int frames(int lo, int hi) { return rng_.between(lo, hi); }

  nv::Random rng_;
  Tour& tour_;
  game::play::Pilot pilot_;
  bool inMission_ = false, piloting_ = false;
  long missionFrames_ = 0;
  // The way out of this mission: the plan, when to start leaving, and what was done.
  Exit plan_ = Exit::Complete;
  long leaveAt_ = 0, waited_ = 0, panelFrames_ = 0, pausedFrames_ = 0;
  bool left_ = false;  // the leaving control was pressed
  Exit leftBy_ = Exit::Complete;
  std::string inFlightWhenLeft_;
  bool ramming_ = false;
  long piloted_ = 0;
  Touch touch_;
  int idleFrames_ = 0;
  int fireFrames_ = 0;  // frames left holding the fire key
  int alertWait_ = -1;  // frames before an open alert is answered
  long presses_ = 0, suspends_ = 0, backKeys_ = 0;
  uint64_t tappedAlert_ = 0;  // the alert whose drawn button was tapped last
  std::string tappedLabel_;
  std::vector<std::string> unanswered_;
};

}  // namespace soak
