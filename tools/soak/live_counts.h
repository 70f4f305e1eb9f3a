// Live-object counters of the engine's facilities, read together as one snapshot, so a soak can
// tell whether anything a scene made outlived it.
#pragma once
#include <array>
#include <cstddef>
#include <string>

namespace soak {

// The facilities counted, in report order.
enum Counter : size_t {
  kDisplayObjects,
  kTransitions,
  kTimers,
  kFrameListeners,
  kInputListeners,
  kBodies,
  kEmitters,
  kTexts,
  kCounterCount
};

// One reading of every counter.
struct LiveCounts {
  std::array<size_t, kCounterCount> value{};
  // Per counter, the smaller of the two readings.
  LiveCounts lowest(const LiveCounts& other) const;
};

// Reads every counter now.
LiveCounts readLiveCounts();
// The counter's name in reports ("display objects", ...).
const char* counterName(size_t counter);
// "display objects 12, transitions 0, ...".
std::string describe(const LiveCounts& counts);

}  // namespace soak
