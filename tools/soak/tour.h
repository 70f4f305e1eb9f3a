// The soak's itinerary. Random input alone rarely reaches the deeper screens or leaves a mission
// in every way, so the soak follows a round: the about screen, then the shop (through the
// upgrade screen), then a mission, and again. Each mission is left in the next way of a rotation
// (completed, failed from the respawn panel, quit through the pause panel, the back key under
// the respawn panel), if possible while beams, rockets or pickups are still in flight. What the
// round covered is counted, and a soak that covered less than its minimum fails.
#pragma once
#include <array>
#include <map>
#include <set>
#include <string>

namespace soak {

enum class Exit { Complete, Fail, PauseQuit, BackKey };
constexpr size_t kExitKinds = 4;
const char* exitName(Exit e);

class Tour {
 public:
  // The control the round wants pressed on this front-end scene, or "" when it wants none.
  std::string frontEndControl(const std::string& scene) const;
  // Called on every scene change.
  void arrived(const std::string& scene);
  bool hasEntered(const std::string& scene) const { return entered_.count(scene) > 0; }

  // How the mission now starting is to be left.
  Exit plannedExit() const { return static_cast<Exit>(exitTurn_ % kExitKinds); }
  // The mission has been left: how, and what was in flight then ("" when nothing was).
  void missionLeft(Exit how, const std::string& inFlight);
  // The mission was left some other way (random presses): the next one gets the next plan.
  void missionLeftOtherwise() { ++exitTurn_; }

  // The minimum a soak must cover: every scene entered, every way out of a mission taken, and at
  // least this many missions and front-end checks.
  static constexpr int kMinMissions = 6;
  static constexpr int kMinChecks = 15;
  static const std::array<const char*, 7>& scenes();
  // One line per shortfall against the minimum, given the missions and checks made.
  std::string shortfall(int missions, int checks) const;
  // "menu 12, about 3, ...; completed 2, failed 1 ...; in flight at the exit: ...".
  std::string coverage() const;

 private:
  enum Goal { kAbout, kShop, kMission, kGoals };
  int goal_ = kAbout;
  int exitTurn_ = 0;
  std::map<std::string, int> entered_;
  std::array<int, kExitKinds> exits_{};
  std::map<std::string, int> inFlightAtExit_;
};

}  // namespace soak
