// Transitions (timed changes of an object's properties) and one-shot timers, both on the
// platform clock. Transitions can be paused and resumed all at once (the mission freeze);
// timers are never paused.
// Depends on engine/display (objects and handles).
#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/display/display.h"

namespace nv::anim {

enum class Easing { Linear, InQuad, OutQuad, InOutQuad, InExpo, OutExpo, InOutExpo, OutBack };

// What a transition changes: any property left empty is untouched.
struct TransitionDef {
  double time = 500;  // ms
  double delay = 0;   // ms
  Easing easing = Easing::Linear;
  std::optional<double> x, y, xScale, yScale, rotation, alpha, width, height;
  // Called once, after the final values are set (not when cancelled or the object is gone).
  std::function<void()> onComplete;
};

struct Handle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// Starts a transition of obj; start values are taken when the delay has run out.
Handle to(const Ref<Object>& obj, TransitionDef def);
// Cancels one transition (nothing happens if it has ended), or every transition of obj.
void cancel(Handle h);
void cancelAll(const Ref<Object>& obj);
// Pauses every running transition; each resumes later where it stood. Transitions started
// while paused run normally.
void pauseAll();
void resumeAll();
size_t liveTransitions();

// Clock readings are sums of frame steps (1000/60 ms) and carry rounding of far less than this;
// a transition's end or a timer that falls on a frame within it lands on that frame.
constexpr double kTimeSlackMs = 1e-3;

// One-shot timer: fn runs once, on the first frame at or after now + delayMs.
Handle timerAfter(double delayMs, std::function<void()> fn);
void cancelTimer(Handle h);
size_t liveTimers();

// Frame phases (called by the app loop with the platform clock).
void runDueTimers(double nowMs);
void updateTransitions(double nowMs);
// The clock the last phase saw; used to stamp new transitions and timers.
void setNow(double nowMs);
double now();
// Drops everything (tests).
void reset();

double ease(Easing e, double t);

}  // namespace nv::anim
