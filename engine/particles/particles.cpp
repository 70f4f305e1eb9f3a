// Particle facility state: the registry of emitters and types, the frozen clock, the suspend
// handler and the global clean-up.
#include <algorithm>
#include <map>

#include "engine/core/log.h"
#include "engine/loop/loop.h"
#include "engine/particles/particles_private.h"

namespace nv::particles {
namespace {

struct State {
  bool loaded = false;
  Screen screen;
  bool frozen = false;
  double frozenAt = 0;     // platform ms when the freeze began
  double frozenTotal = 0;  // platform ms spent frozen, over the whole run
  double lastStep = 0;     // facility clock at the previous update
  bool frozeForSuspend = false;
  std::vector<Emitter*> emitters;  // creation order: the update order
  std::map<std::string, Emitter*> byName;
  std::vector<std::unique_ptr<Type>> types;
  std::map<std::string, Type*> typeByName;
};
State& st() {
  static State s;
  return s;
}

void onSystem(loop::SystemEvent ev) {
  State& s = st();
  if (ev == loop::SystemEvent::Suspend) {
    // A freeze that was already on (a panel) stays on after the resume.
    if (!s.frozen) {
      freeze();
      s.frozeForSuspend = true;
    }
  } else if (s.frozeForSuspend) {
    s.frozeForSuspend = false;
    wake();
  }
}

}  // namespace

void Type::resolveTextures() {
  loadedPaths = def.images;
  textures.clear();
  for (const auto& p : def.images) textures.push_back(display::loadTexture(p));
  if (textures.empty()) textures.push_back(-1);
}

namespace detail {
double clockNow() {
  const State& s = st();
  return (s.frozen ? s.frozenAt : loop::getTimer()) - s.frozenTotal;
}
bool frozen() { return st().frozen; }
const Screen& screenRect() { return st().screen; }
Type* findType(const std::string& name) {
  auto it = st().typeByName.find(name);
  return it == st().typeByName.end() ? nullptr : it->second;
}
void enroll(Emitter* e) {
  st().emitters.push_back(e);
  st().byName[e->emitterName()] = e;
}
void withdraw(Emitter* e) {
  State& s = st();
  s.emitters.erase(std::remove(s.emitters.begin(), s.emitters.end(), e), s.emitters.end());
  auto it = s.byName.find(e->emitterName());
  if (it != s.byName.end() && it->second == e) s.byName.erase(it);
}
}  // namespace detail

void load() {
  State& s = st();
  if (s.loaded) return;
  s.loaded = true;
  s.screen = {0, 0, display::contentWidth(), display::contentHeight()};
  s.lastStep = detail::clockNow();
  loop::addSystemListener(onSystem);
}

Ref<Emitter> newEmitter(const EmitterDef& def) {
  load();
  if (st().byName.count(def.name)) {
    log("particles", "an emitter named \"" + def.name + "\" exists already");
    return {};
  }
  auto obj = std::make_unique<Emitter>(def);
  return display::adopt(def.parent, std::move(obj));
}

Ref<Emitter> findEmitter(const std::string& name) {
  auto it = st().byName.find(name);
  return it == st().byName.end() ? Ref<Emitter>() : Ref<Emitter>(it->second);
}

bool defineType(const std::string& name, const TypeDef& def) {
  State& s = st();
  if (s.typeByName.count(name)) {
    log("particles", "a particle type named \"" + name + "\" exists already");
    return false;
  }
  auto t = std::make_unique<Type>();
  t->name = name;
  t->def = def;
  t->resolveTextures();
  s.typeByName[name] = t.get();
  s.types.push_back(std::move(t));
  return true;
}

TypeDef* editType(const std::string& name) {
  Type* t = detail::findType(name);
  return t ? &t->def : nullptr;
}

void update() {
  State& s = st();
  if (s.frozen) return;
  double now = detail::clockNow();
  double dt = std::max(0.0, now - s.lastStep);
  s.lastStep = now;
  // A copy: nothing in a step removes emitters, but the list must not be walked while changing.
  std::vector<Emitter*> list = s.emitters;
  for (Emitter* e : list) e->step(dt, now);
}

void freeze() {
  State& s = st();
  if (s.frozen) return;
  s.frozen = true;
  s.frozenAt = loop::getTimer();
}

void wake() {
  State& s = st();
  if (!s.frozen) return;
  s.frozenTotal += loop::getTimer() - s.frozenAt;
  s.frozen = false;
}

bool isFrozen() { return st().frozen; }

void cleanUp() {
  State& s = st();
  // Removing an emitter withdraws it from the list, so take them from a copy.
  std::vector<Ref<Emitter>> all;
  for (Emitter* e : s.emitters) all.emplace_back(e);
  for (auto& r : all) remove(r);
  s.emitters.clear();
  s.byName.clear();
  s.typeByName.clear();
  s.types.clear();
  wake();
  s.frozeForSuspend = false;
}

Screen screen() { return st().screen; }

size_t liveEmitters() { return st().emitters.size(); }

size_t liveParticles() {
  size_t n = 0;
  for (const Emitter* e : st().emitters) n += e->liveParticles();
  return n;
}

size_t liveTypes() { return st().types.size(); }

}  // namespace nv::particles
