// Counted time of the mission: its clocks and accumulators hold whole ticks of 1/60 ms, so a
// sum of frames is exact (54 frames are 900 ms, not 900.0000000000001) and a threshold that
// falls on a frame is reached on that frame, not one early or late. Reads as milliseconds.
#pragma once
#include <cmath>
#include <cstdint>

namespace game::play {

class CountedMs {
 public:
  static constexpr double kTicksPerMs = 60;  // one frame step (1000/60 ms) is 1000 ticks

  // Implicit both ways, so the clocks read and are set as plain milliseconds.
  CountedMs(double ms = 0) : ticks_(toTicks(ms)) {}
  CountedMs& operator=(double ms) {
    ticks_ = toTicks(ms);
    return *this;
  }
  CountedMs& operator+=(double ms) {
    ticks_ += toTicks(ms);
    return *this;
  }
  operator double() const { return static_cast<double>(ticks_) / kTicksPerMs; }

 private:
  static int64_t toTicks(double ms) { return std::llround(ms * kTicksPerMs); }
  int64_t ticks_;
};

}  // namespace game::play
