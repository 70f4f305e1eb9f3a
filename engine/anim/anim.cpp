/*
 * Moves object properties towards target values over time and runs delayed callbacks, all held in
 * one shared state and driven by a clock the caller passes in. Starting a transition or timer only
 * files a record stamped with the last clock reading; nothing on the object changes until a later
 * frame phase reads it. Progress is worked out from the clock rather than added up in steps, so a
 * late frame still gets the right value. Callbacks run after their record has been removed, so
 * they may start or cancel others.
 */
#include "engine/anim/anim.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/log.h"

namespace nv::anim {
namespace {

// Pairs an object's field with its optional target through member pointers, so one loop serves
// every property; a new one needs a row in kProps.
struct Prop {
  double Object::*field;
  std::optional<double> TransitionDef::*target;
};
const Prop kProps[] = {
    {&Object::x, &TransitionDef::x},
    {&Object::y, &TransitionDef::y},
    {&Object::xScale, &TransitionDef::xScale},
    {&Object::yScale, &TransitionDef::yScale},
    {&Object::rotation, &TransitionDef::rotation},
    {&Object::alpha, &TransitionDef::alpha},
    {&Object::width, &TransitionDef::width},
    {&Object::height, &TransitionDef::height},
};
constexpr int kNumProps = sizeof(kProps) / sizeof(kProps[0]);

struct Transition {
  uint64_t id;
  Ref<Object> obj;
  TransitionDef def;
  double startMs;  // when the delay began
  bool started = false;
  // Filled by begin, and only for properties that have a target; other slots are not read.
  double from[kNumProps] = {};
  bool paused = false;
  double pausedAt = 0;  // clock when paused
};

struct Timer {
  uint64_t id;
  double dueMs;
  std::function<void()> fn;
};

struct State {
  double now = 0;
  uint64_t nextId = 1;
  std::map<uint64_t, Transition> transitions;  // id order = start order
  std::map<uint64_t, Timer> timers;
};
State& st() {
  static State s;
  return s;
}

void begin(Transition& t) {
  t.started = true;
  Object* o = t.obj.get();
  for (int i = 0; i < kNumProps; ++i)
    if ((t.def.*(kProps[i].target))) t.from[i] = o->*(kProps[i].field);
}

// Going from 100 to 200 with InQuad at k = 0.5, e is 0.25 and the field becomes 125.
void applyAt(Transition& t, double k) {
  Object* o = t.obj.get();
  double e = ease(t.def.easing, k);
  for (int i = 0; i < kNumProps; ++i) {
    const auto& target = t.def.*(kProps[i].target);
    if (target) o->*(kProps[i].field) = t.from[i] + (*target - t.from[i]) * e;
  }
}
}  // namespace

double ease(Easing e, double t) {
  // The time slack can let a transition begin with k slightly below 0.
  t = std::clamp(t, 0.0, 1.0);
  switch (e) {
    case Easing::Linear:
      return t;
    case Easing::InQuad:
      return t * t;
    case Easing::OutQuad:
      return t * (2 - t);
    case Easing::InOutQuad:
      return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Easing::InExpo:
      return t == 0 ? 0 : std::pow(2, 10 * (t - 1));
    case Easing::OutExpo:
      return t == 1 ? 1 : 1 - std::pow(2, -10 * t);
    case Easing::InOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5 ? 0.5 * std::pow(2, 20 * t - 10) : 1 - 0.5 * std::pow(2, -20 * t + 10);
    // Overshoots before settling: t = 0.5 gives about 1.088, and t = 1 gives exactly 1.
    case Easing::OutBack: {
      const double s = 1.70158;
      double u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
  }
  return t;
}

void setNow(double nowMs) { st().now = nowMs; }
double now() { return st().now; }

Handle to(const Ref<Object>& obj, TransitionDef def) {
  if (!obj) return {};
  State& s = st();
  Transition t;
  // Timers draw from the same counter, so no id is shared between the two maps, and 0 is left to
  // mean no handle.
  t.id = s.nextId++;
  t.obj = obj;
  t.def = std::move(def);
  t.startMs = s.now;
  uint64_t id = t.id;
  s.transitions.emplace(id, std::move(t));
  return {id};
}

void cancel(Handle h) { st().transitions.erase(h.id); }

void cancelAll(const Ref<Object>& obj) {
  auto& m = st().transitions;
  for (auto it = m.begin(); it != m.end();) it = it->second.obj == obj ? m.erase(it) : ++it;
}

void pauseAll() {
  State& s = st();
  for (auto& [id, t] : s.transitions)
    if (!t.paused) {
      t.paused = true;
      t.pausedAt = s.now;
    }
}

void resumeAll() {
  State& s = st();
  for (auto& [id, t] : s.transitions)
    if (t.paused) {
      t.paused = false;
      // Shifts the start by the time spent frozen. Started at 1000, paused at 1200 and resumed at
      // 5000, it gets 4800, so elapsed is still 200.
      t.startMs += s.now - t.pausedAt;
    }
}

size_t liveTransitions() { return st().transitions.size(); }

void updateTransitions(double nowMs) {
  State& s = st();
  s.now = nowMs;
  // Walk by id so transitions started or cancelled by a completion callback are safe.
  std::vector<std::function<void()>> done;
  uint64_t last = s.nextId;
  for (auto it = s.transitions.begin(); it != s.transitions.end();) {
    Transition& t = it->second;
    if (t.id >= last) break;
    if (!t.obj) {
      it = s.transitions.erase(it);
      continue;
    }
    if (t.paused) {
      ++it;
      continue;
    }
    double elapsed = nowMs - t.startMs - t.def.delay;
    if (elapsed < -kTimeSlackMs) {
      ++it;
      continue;
    }
    if (!t.started) begin(t);
    // A zero time counts as finished at once, which also avoids dividing by zero.
    double k = t.def.time > 0 ? elapsed / t.def.time : 1.0;
    if (k >= 1 || elapsed >= t.def.time - kTimeSlackMs) {
      applyAt(t, 1);
      // Moved out before the erase destroys it. Once queued it will run, even if an earlier
      // callback in this batch cancels its handle.
      if (t.def.onComplete) done.push_back(std::move(t.def.onComplete));
      it = s.transitions.erase(it);
    } else {
      applyAt(t, k);
      ++it;
    }
  }
  for (auto& fn : done) safeCall("transition", fn);
}

Handle timerAfter(double delayMs, std::function<void()> fn) {
  State& s = st();
  uint64_t id = s.nextId++;
  s.timers.emplace(id, Timer{id, s.now + std::max(0.0, delayMs), std::move(fn)});
  return {id};
}

void cancelTimer(Handle h) { st().timers.erase(h.id); }
size_t liveTimers() { return st().timers.size(); }

void runDueTimers(double nowMs) {
  State& s = st();
  s.now = nowMs;
  // Due ones in due order; a timer cancelled by an earlier callback does not run, and timers
  // set by a callback wait for a later frame.
  std::vector<std::pair<double, uint64_t>> due;
  for (auto& [id, t] : s.timers)
    if (t.dueMs <= nowMs + kTimeSlackMs) due.push_back({t.dueMs, id});
  // Stable, so timers due at the same moment run in the order they were set.
  std::stable_sort(due.begin(), due.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [when, id] : due) {
    auto it = s.timers.find(id);
    if (it == s.timers.end()) continue;
    // The function is taken out and its entry erased before the call, so the callback can cancel
    // its own handle or call reset without destroying itself.
    auto fn = std::move(it->second.fn);
    s.timers.erase(it);
    safeCall("timer", fn);
  }
}

void reset() {
  // The clock and nextId are kept, so a handle from before the reset cannot match a newer entry.
  st().transitions.clear();
  st().timers.clear();
}

}  // namespace nv::anim
