/*
 * Changes scenes one at a time from a queue: gotoScene adds a request and, unless a change is
 * already running, drains the queue through change, which takes the old scene out and brings the
 * new one in. Scene events all pass through fire, which traces them, guards the call and tells the
 * observer. The held list owns the scenes while current is a bare pointer into it, so current must
 * be cleared or moved before its entry is erased. A cross-fade delays only the enter event.
 */
#include "engine/scene/scene.h"

#include <cstdlib>
#include <deque>
#include <map>

#include "engine/anim/anim.h"
#include "engine/core/log.h"

namespace nv::scene {
namespace {
struct Held {
  std::string name;
  std::shared_ptr<Scene> scene;
  bool created = false, entered = false, destroyed = false;
};
struct Request {
  std::string name;
  Effect effect;
};
struct State {
  std::map<std::string, Factory> factories;
  std::deque<std::unique_ptr<Held>> held;  // scenes made and not yet destroyed
  Held* current = nullptr;
  bool busy = false;
  std::deque<Request> pending;
  bool purge = true;
  std::function<void(const std::string&, const std::string&)> observer;
  uint64_t changeSerial = 0;
};
State& st() {
  static State s;
  return s;
}

void fire(Held& h, const char* ev, void (Scene::*fn)()) {
  static const bool trace = std::getenv("NV_TRACE_SCENES") != nullptr;
  if (trace) nv::log("scene", h.name + " " + ev + " at " + std::to_string(anim::now()) + " ms");
  Scene* sc = h.scene.get();
  safeCall(ev, [&] { (sc->*fn)(); });
  if (st().observer) st().observer(h.name, ev);
}

void destroyHeld(Held& h) {
  // The flag is set before the event fires, so a removeAll called from inside destroy does not run
  // it twice.
  if (h.destroyed || !h.created) return;
  h.destroyed = true;
  fire(h, "destroy", &Scene::destroy);
}

void dropDestroyed() {
  auto& held = st().held;
  for (auto it = held.begin(); it != held.end();) {
    // A removeAll during exit marks the current scene destroyed but leaves it here, because change
    // still uses its pointer; change clears current and then drops it.
    if ((*it)->destroyed && it->get() != st().current)
      it = held.erase(it);
    else
      ++it;
  }
}

void change(const Request& r) {
  State& s = st();
  auto f = s.factories.find(r.name);
  if (f == s.factories.end()) {
    nv::log("scene", "no scene named \"" + r.name + "\"");
    return;
  }
  s.busy = true;
  ++s.changeSerial;
  Held* old = s.current;
  // A scene left during its cross-fade was never entered, so it gets destroy without exit.
  if (old && old->entered) {
    old->entered = false;
    fire(*old, "exit", &Scene::exit);
  }
  if (old && s.purge) destroyHeld(*old);
  s.current = nullptr;
  dropDestroyed();

  auto h = std::make_unique<Held>();
  h->name = r.name;
  h->scene = f->second();
  Held* now = h.get();
  s.held.push_back(std::move(h));
  s.current = now;
  now->created = true;
  fire(*now, "create", &Scene::create);
  auto enter = [now, serial = s.changeSerial] {
    State& st2 = st();
    // The order of the tests matters: by the time a cross-fade timer fires, now may point to a
    // freed entry, so it is read only after it matches current. The serial rejects a newer scene
    // that got the same address.
    if (st2.current != now || st2.changeSerial != serial || now->destroyed) return;
    now->entered = true;
    fire(*now, "enter", &Scene::enter);
  };
  if (r.effect == Effect::CrossFade) {
    anim::timerAfter(kCrossFadeMs, [enter] { enter(); });
  } else {
    enter();
  }
  s.busy = false;
}
}  // namespace

void define(const std::string& name, Factory factory) { st().factories[name] = std::move(factory); }
bool isDefined(const std::string& name) { return st().factories.count(name) > 0; }

void gotoScene(const std::string& name, Effect effect) {
  State& s = st();
  s.pending.push_back({name, effect});
  if (s.busy) return;
  while (!s.pending.empty()) {
    Request r = s.pending.front();
    s.pending.pop_front();
    change(r);
  }
}

void removeAll() {
  State& s = st();
  for (auto& h : s.held) {
    // The current scene is destroyed only once it has left (its exit is running or done).
    if (h.get() == s.current && h->entered) continue;
    destroyHeld(*h);
  }
  dropDestroyed();
}

void setPurgeOnChange(bool on) { st().purge = on; }

std::string current() { return st().current ? st().current->name : ""; }

void setEventObserver(std::function<void(const std::string&, const std::string&)> fn) {
  st().observer = std::move(fn);
}

void reset() {
  State& s = st();
  s.current = nullptr;
  s.held.clear();
  s.pending.clear();
  s.busy = false;
  s.observer = nullptr;
}

}  // namespace nv::scene
