/*
 * Keeps the soak's place in two independent cycles: the goal, which decides the control to press
 * on a front-end scene, and the exit turn, which picks how the next mission is left. Scene
 * arrivals move the goal on, and mission ends move the exit turn on. Both also feed the counters
 * from which the shortfall and the coverage line are built.
 */
#include "tour.h"

#include <sstream>

namespace soak {

const char* exitName(Exit e) {
  switch (e) {
    case Exit::Complete:
      return "completed";
    case Exit::Fail:
      return "failed from the respawn panel";
    case Exit::PauseQuit:
      return "quit through the pause panel";
    case Exit::BackKey:
      return "left by the back key";
  }
  return "?";
}

const std::array<const char*, 7>& Tour::scenes() {
  static const std::array<const char*, 7> kScenes = {"menu", "about",    "playmenu", "upgrademenu",
                                                     "shop", "ratemenu", "play"};
  return kScenes;
}

std::string Tour::frontEndControl(const std::string& scene) const {
  // The rating request is answered "back" (a "rate" would end the requests for the record).
  if (scene == "ratemenu") return "back";
  switch (goal_) {
    case kAbout:
      return scene == "menu" ? "about" : "back";
    case kShop:
      if (scene == "menu") return "play";
      if (scene == "playmenu") return "upgrade";
      if (scene == "upgrademenu") return "dollar";
      return "back";
    // The mission goal. Coming from the shop, "back" is wanted until "playmenu" shows, then "go".
    default:
      if (scene == "menu") return "play";
      if (scene == "playmenu") return "go";
      return "back";
  }
}

void Tour::arrived(const std::string& scene) {
  ++entered_[scene];
  // Only the current goal's own scene moves the round on; reaching "play" while the goal is the
  // shop is counted but changes nothing.
  if ((goal_ == kAbout && scene == "about") || (goal_ == kShop && scene == "shop") ||
      (goal_ == kMission && scene == "play"))
    goal_ = (goal_ + 1) % kGoals;
}

void Tour::missionLeft(Exit how, const std::string& inFlight) {
  ++exits_[static_cast<size_t>(how)];
  // One count per kind of thing in flight ("gem, redlaser" counts both).
  std::istringstream kinds(inFlight);
  for (std::string kind; std::getline(kinds, kind, ',');) {
    if (kind.size() && kind[0] == ' ') kind.erase(0, 1);
    if (!kind.empty()) ++inFlightAtExit_[kind];
  }
  // The turn advances even when the exit differs from the plan: a mission planned as Fail but
  // completed counts as Complete, and Fail is next planned four missions later.
  ++exitTurn_;
}

// An empty result means the minimum was met.
std::string Tour::shortfall(int missions, int checks) const {
  std::string out;
  auto add = [&out](const std::string& s) { out += (out.empty() ? "" : "; ") + s; };
  for (const char* s : scenes())
    if (!entered_.count(s)) add(std::string("never entered ") + s);
  for (size_t i = 0; i < kExitKinds; ++i)
    if (!exits_[i]) add(std::string("no mission ") + exitName(static_cast<Exit>(i)));
  if (missions < kMinMissions)
    add(std::to_string(missions) + " missions, fewer than " + std::to_string(kMinMissions));
  if (checks < kMinChecks)
    add(std::to_string(checks) + " checks, fewer than " + std::to_string(kMinChecks));
  return out;
}

std::string Tour::coverage() const {
  std::ostringstream o;
  bool first = true;
  for (const char* s : scenes()) {
    // Looked up without inserting, because a zero entry would make the scene count as entered.
    auto it = entered_.find(s);
    o << (first ? "" : ", ") << s << " " << (it == entered_.end() ? 0 : it->second);
    first = false;
  }
  o << "; missions";
  for (size_t i = 0; i < kExitKinds; ++i)
    o << (i ? ", " : " ") << exitName(static_cast<Exit>(i)) << " " << exits_[i];
  o << "; in flight when left:";
  if (inFlightAtExit_.empty()) o << " nothing";
  first = true;
  for (const auto& [what, n] : inFlightAtExit_) {
    o << (first ? " " : ", ") << what << " " << n;
    first = false;
  }
  return o.str();
}

}  // namespace soak
