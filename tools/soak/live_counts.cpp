/*
 * Gathers the separate live counts of the engine's facilities into one array indexed by Counter,
 * and combines and prints such arrays. The enum's order ties the parts together: readLiveCounts
 * fills the slots by it, and counterName and describe report by it.
 */
#include "live_counts.h"

#include <algorithm>

#include "engine/anim/anim.h"
#include "engine/app/app.h"
#include "engine/bmtext/bmtext.h"
#include "engine/display/display.h"
#include "engine/input/input.h"
#include "engine/particles/particles.h"
#include "engine/physics/physics.h"

namespace soak {

LiveCounts LiveCounts::lowest(const LiveCounts& other) const {
  LiveCounts out;
  // Each counter is taken on its own, so the result may match no single moment: 12 and 3 against
  // 10 and 5 give 10 and 3.
  for (size_t i = 0; i < kCounterCount; ++i) out.value[i] = std::min(value[i], other.value[i]);
  return out;
}

LiveCounts readLiveCounts() {
  // Slots start at zero, so a new Counter without a line here would read 0 and never show growth.
  LiveCounts c;
  c.value[kDisplayObjects] = nv::display::liveObjects();
  c.value[kTransitions] = nv::anim::liveTransitions();
  c.value[kTimers] = nv::anim::liveTimers();
  c.value[kFrameListeners] = nv::app::liveFrameListeners();
  c.value[kInputListeners] = nv::input::liveListeners();
  c.value[kBodies] = nv::physics::liveBodies();
  c.value[kEmitters] = nv::particles::liveEmitters();
  c.value[kTexts] = nv::bmtext::liveTexts();
  return c;
}

const char* counterName(size_t counter) {
  // Must follow the order of Counter; a missing last name would be a null pointer, which describe
  // cannot turn into a string.
  static const char* const kNames[kCounterCount] = {"display objects", "transitions",     "timers",
                                                    "frame listeners", "input listeners", "bodies",
                                                    "emitters",        "bitmap texts"};
  return counter < kCounterCount ? kNames[counter] : "?";
}

std::string describe(const LiveCounts& counts) {
  std::string out;
  for (size_t i = 0; i < kCounterCount; ++i) {
    if (i) out += ", ";
    out += std::string(counterName(i)) + " " + std::to_string(counts.value[i]);
  }
  return out;
}

}  // namespace soak
