// How many fixed clock steps a windowed frame runs, from the measured time since the last one.
// Kept apart from the loop so the policy can be fed made-up frame times.
//   - A plain accumulator: measured time in, whole steps out, the remainder carried over.
//   - With vsync on a screen whose refresh interval divides the step, or that the step divides
//     (60, 59.94, 120, 30 Hz...), a frame time within snapTolMs of a whole number of refresh
//     intervals counts as exactly that many intervals of step-sized time, so such a screen runs
//     exactly one step per refresh (120 Hz: one every second refresh) instead of a double step
//     every few seconds from the small rate mismatch or timer jitter.
//   - At most maxSteps steps per drawn frame; time owed beyond that is dropped, so a slow
//     machine plays at full speed with fewer pictures, and a stall does not race to catch up.
#pragma once

namespace nv::app {

class FramePacer {
 public:
  // refreshHz <= 0: unknown (plain accumulator).
  FramePacer(double stepMs, double refreshHz, bool vsync, int maxSteps = 4, double snapTolMs = 0.5);
  // Steps to run for a frame that came elapsedMs after the previous one.
  int stepsFor(double elapsedMs);
  // Forget carried time (after a suspend: the clock stands still meanwhile).
  void reset() { acc_ = 0; }
  // True when frame times are snapped to refresh intervals.
  bool snapping() const { return snapInterval_ > 0; }
  double carried() const { return acc_; }

 private:
  double step_, refresh_ = 0, snapInterval_ = 0, tol_;
  int maxSteps_;
  double acc_ = 0;
};

}  // namespace nv::app
