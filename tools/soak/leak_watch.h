// Watches the live counters across scene changes. The first time a front-end scene is shown it
// takes that scene's baseline; every later arrival at it (above all, the return from a mission)
// is compared against the baseline. Each reading waits for the scene to settle with no input,
// then keeps the lowest value of each counter over a short window, so objects that come and go
// on their own (background stars, a pulsing caption) do not count as growth.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "live_counts.h"

namespace soak {

class LeakWatch {
 public:
  // Called once per frame, before input, with the scene shown and the platform time (ms).
  void frame(const std::string& scene, double nowMs);
  // True while a reading is being taken: the caller sends no input then, except to answer an
  // alert that was open on arrival, and then calls restart.
  bool settling() const { return settling_; }
  // Starts the reading over (an alert was open; its objects are not the scene's).
  void restart(double nowMs) {
    arrivedMs_ = nowMs;
    haveReading_ = false;
  }

  int missionsStarted() const { return missions_; }
  int checksDone() const { return checks_; }
  // One line per growth found.
  const std::vector<std::string>& findings() const { return findings_; }

  static bool isFrontEnd(const std::string& scene);
  static constexpr const char* kMissionScene = "play";
  static constexpr double kSettleMs = 3000;  // longer than every front-end slide-in
  static constexpr double kWindowMs = 1000;

 private:
  void finishReading(double nowMs);

  std::string scene_;
  bool settling_ = false;
  bool afterMission_ = false;
  double arrivedMs_ = 0;
  bool haveReading_ = false;
  LiveCounts reading_;
  std::map<std::string, LiveCounts> baseline_;
  // Per front-end scene, how many objects of each name were on the stage at its baseline, so a
  // growth can say what stayed behind.
  std::map<std::string, std::map<std::string, int>> baselineNames_;
  int missions_ = 0, checks_ = 0;
  std::vector<std::string> findings_;
};

}  // namespace soak
