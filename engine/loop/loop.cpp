/*
 * Keeps the clock, callbacks and end marks of a run in one shared state that every function
 * reaches through st. Ids for all three kinds of listener come from one rising counter, so the
 * ordered maps run them in the order they were added. Listeners go through callEach, which bears
 * changes to its map, while hooks run straight from their lists. Each frame nextStep has to come
 * first, since hooks and frame listeners are given the clock as it stands. Nothing here locks, so
 * calls belong on one thread.
 */
#include "engine/loop/loop.h"

#include <map>
#include <vector>

#include "engine/core/log.h"

namespace nv::loop {
namespace {

struct Listener {
  std::function<void(const FrameEvent&)> fn;
  const void* key;
};

struct State {
  double clock = 0;
  uint64_t frame = 0;
  // Starts at 1, so no listener is ever given id 0.
  uint64_t nextId = 1;
  std::map<ListenerId, Listener> frameListeners;
  std::map<ListenerId, std::function<void(SystemEvent)>> systemListeners;
  std::map<ListenerId, std::function<void()>> quitListeners;
  bool quitDone = false;
  std::string runFailure;  // failRun's line
  // Indexed by the value of Hook, so a new place there needs a larger array here.
  std::vector<std::function<void(double)>> hooks[3];
  bool suspended = false;
  bool exit = false;
};
// Built on first use, so a listener may be added even while other files' globals are being set up.
State& st() {
  static State s;
  return s;
}

// Calls every listener of the map that is still there when its turn comes, so one may remove
// another (or itself) while they run.
template <class Map, class Call>
void callEach(Map& listeners, const char* what, const Call& call) {
  std::vector<ListenerId> ids;
  ids.reserve(listeners.size());
  for (auto& [id, l] : listeners) ids.push_back(id);
  for (ListenerId id : ids) {
    auto it = listeners.find(id);
    if (it == listeners.end()) continue;
    // A copy, because a listener that removes itself would otherwise destroy the function while it
    // is running.
    auto l = it->second;
    safeCall(what, [&] { call(l); });
  }
}

void deliverSystem(SystemEvent ev) {
  callEach(st().systemListeners, "system", [ev](const auto& fn) { fn(ev); });
}

}  // namespace

double getTimer() { return st().clock; }
uint64_t frameCount() { return st().frame; }

ListenerId addFrameListener(std::function<void(const FrameEvent&)> fn, const void* key) {
  State& s = st();
  if (key)
    for (auto& [id, l] : s.frameListeners)
      if (l.key == key) return id;
  ListenerId id = s.nextId++;
  s.frameListeners[id] = {std::move(fn), key};
  return id;
}

void removeFrameListener(ListenerId id) { st().frameListeners.erase(id); }

void removeFrameListenerByKey(const void* key) {
  auto& m = st().frameListeners;
  // A null key matches every listener added without one.
  for (auto it = m.begin(); it != m.end();) it = it->second.key == key ? m.erase(it) : ++it;
}

size_t liveFrameListeners() { return st().frameListeners.size(); }

ListenerId addSystemListener(std::function<void(SystemEvent)> fn) {
  ListenerId id = st().nextId++;
  st().systemListeners[id] = std::move(fn);
  return id;
}
void removeSystemListener(ListenerId id) { st().systemListeners.erase(id); }

void suspend() {
  State& s = st();
  if (s.suspended) return;
  // Set before delivery, so listeners already see isSuspended as true and a nested suspend does
  // nothing.
  s.suspended = true;
  deliverSystem(SystemEvent::Suspend);
}

void resume() {
  State& s = st();
  if (!s.suspended) return;
  s.suspended = false;
  deliverSystem(SystemEvent::Resume);
}

bool isSuspended() { return st().suspended; }

void addHook(Hook where, std::function<void(double)> fn) {
  st().hooks[static_cast<int>(where)].push_back(std::move(fn));
}

void requestExit() { st().exit = true; }
bool exitRequested() { return st().exit; }

ListenerId addQuitListener(std::function<void()> fn) {
  ListenerId id = st().nextId++;
  st().quitListeners[id] = std::move(fn);
  return id;
}
void removeQuitListener(ListenerId id) { st().quitListeners.erase(id); }

void runQuitListeners() {
  State& s = st();
  if (s.quitDone) return;
  // Set first, so a quit listener that ends up here again does not start a second round.
  s.quitDone = true;
  callEach(s.quitListeners, "quit", [](const auto& fn) { fn(); });
}

void failRun(const std::string& line) { st().runFailure = line; }
const std::string& runFailure() { return st().runFailure; }

void start() {
  State& s = st();
  s.clock = 0;
  s.frame = 0;
  s.quitDone = false;
  s.runFailure.clear();
}

double nextStep(double stepMs) {
  State& s = st();
  ++s.frame;
  // With a step of 20, frame 3 is at 60.
  s.clock = static_cast<double>(s.frame) * stepMs;
  return s.clock;
}

void runHooks(Hook where) {
  State& s = st();
  // Walks the live list, so a hook must not add another to the same place while it runs.
  for (auto& fn : s.hooks[static_cast<int>(where)]) {
    double now = s.clock;
    safeCall("engine", [&] { fn(now); });
  }
}

void runFrameListeners() {
  State& s = st();
  const FrameEvent ev{s.clock, s.frame};
  callEach(s.frameListeners, "enterFrame", [&ev](const Listener& l) { l.fn(ev); });
}

}  // namespace nv::loop
