// The world: start, settings, the step (place bodies, step, settle paused pairs, deliver) and
// the collision bookkeeping that makes the rules in physics.h hold.
#include <cmath>

#include "engine/core/log.h"
#include "engine/loop/loop.h"
#include "engine/physics/physics_private.h"

namespace nv::physics {
namespace detail {
namespace {
class ContactRouter : public b2ContactListener {
 public:
  void BeginContact(b2Contact* c) override { contactBegan(c); }
  void EndContact(b2Contact* c) override { contactEnded(c); }
};
ContactRouter& router() {
  static ContactRouter r;
  return r;
}

uint64_t serialOfFixture(b2Fixture* f) { return f->GetBody()->GetUserData().pointer; }

std::pair<uint64_t, uint64_t> keyOf(uint64_t a, uint64_t b) {
  return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

// The older body comes first, so the order of a pair's events does not depend on Box2D's.
void enqueue(Phase phase, uint64_t a, uint64_t b) {
  State& s = st();
  if (b < a) std::swap(a, b);
  auto ia = s.bodies.find(a), ib = s.bodies.find(b);
  if (ia == s.bodies.end() || ib == s.bodies.end()) return;
  s.queue.push_back({phase, a, b, ia->second.obj, ib->second.obj});
}

// Places every body at its object, wakes the moving ones and stills them.
void placeBodies() {
  State& s = st();
  std::vector<uint64_t> orphans;
  for (auto& [serial, rec] : s.bodies) {
    Object* obj = rec.obj.get();
    if (!obj) {
      orphans.push_back(serial);
      continue;
    }
    if (!rec.active) continue;
    double cx, cy, angle;
    if (!placement(*obj, cx, cy, angle)) continue;  // not a number or far out: keep the last place
    b2Body* body = rec.body;
    b2Vec2 at(float(cx / kUnitsPerMetre), float(cy / kUnitsPerMetre));
    float turn = float(angle);
    if (body->GetPosition() != at || body->GetAngle() != turn) body->SetTransform(at, turn);
    if (body->GetType() != b2_staticBody) {
      body->SetLinearVelocity(b2Vec2(0, 0));
      body->SetAngularVelocity(0);
      body->SetAwake(true);
    }
  }
  for (uint64_t serial : orphans) destroyBody(serial);
}

// A paused pair whose bodies are both active again and that did not touch at this step ends.
void settlePausedPairs() {
  State& s = st();
  for (auto it = s.pairs.begin(); it != s.pairs.end();) {
    PairState& p = it->second;
    if (!p.paused) {
      ++it;
      continue;
    }
    auto ia = s.bodies.find(it->first.first), ib = s.bodies.find(it->first.second);
    if (ia == s.bodies.end() || ib == s.bodies.end()) {
      it = s.pairs.erase(it);
    } else if (ia->second.active && ib->second.active) {
      enqueue(Phase::Ended, it->first.first, it->first.second);
      it = s.pairs.erase(it);
    } else {
      ++it;
    }
  }
}

void deliver() {
  State& s = st();
  std::vector<QueuedEvent> events;
  events.swap(s.queue);
  for (const QueuedEvent& e : events) {
    auto live = [&] { return serialOf(e.objA) == e.a && serialOf(e.objB) == e.b; };
    if (!live()) continue;
    auto callOwn = [&](uint64_t serial, const Ref<Object>& self, const Ref<Object>& other) {
      auto it = s.bodies.find(serial);
      if (it == s.bodies.end() || !it->second.listener) return;
      CollisionListener fn = it->second.listener;  // it may replace itself
      CollisionEvent ev{e.phase, self, other};
      safeCall("collision", [&] { fn(ev); });
    };
    callOwn(e.a, e.objA, e.objB);
    if (!live()) continue;
    callOwn(e.b, e.objB, e.objA);
    std::vector<ListenerId> ids;
    for (auto& [id, fn] : s.globals) ids.push_back(id);
    for (ListenerId id : ids) {
      if (!live()) break;
      auto it = s.globals.find(id);
      if (it == s.globals.end()) continue;
      CollisionListener fn = it->second;
      CollisionEvent ev{e.phase, e.objA, e.objB};
      safeCall("collision", [&] { fn(ev); });
    }
  }
}
}  // namespace

State& st() {
  static State s;
  return s;
}

b2World& world() {
  State& s = st();
  if (!s.world) {
    s.world = new b2World(s.gravity);
    s.world->SetContactListener(&router());
  }
  return *s.world;
}

void contactBegan(b2Contact* c) {
  State& s = st();
  uint64_t a = serialOfFixture(c->GetFixtureA()), b = serialOfFixture(c->GetFixtureB());
  PairState& p = s.pairs[keyOf(a, b)];
  if (p.touching++ > 0) return;
  if (p.paused) {
    p.paused = false;  // the contact from before the deactivation goes on
    return;
  }
  enqueue(Phase::Began, a, b);
}

void contactEnded(b2Contact* c) {
  State& s = st();
  uint64_t a = serialOfFixture(c->GetFixtureA()), b = serialOfFixture(c->GetFixtureB());
  auto it = s.pairs.find(keyOf(a, b));
  if (it == s.pairs.end() || it->second.touching <= 0) return;
  if (--it->second.touching > 0) return;
  if (s.pausing) {
    it->second.paused = true;
  } else {
    if (!s.quiet) enqueue(Phase::Ended, a, b);
    s.pairs.erase(it);
  }
}

}  // namespace detail

using namespace detail;

const char* phaseName(Phase p) { return p == Phase::Began ? "began" : "ended"; }

void start() {
  State& s = st();
  if (s.started) return;
  s.started = true;
  world();
  display::addRemoveHook([](Object* obj) {
    if (recordOf(obj)) removeBody(obj);
  });
  loop::addHook(loop::Hook::Physics, [](double now) {
    State& st = detail::st();
    double dt = st.lastHookMs < 0 ? 1000.0 / 60.0 : now - st.lastHookMs;
    st.lastHookMs = now;
    step(dt);
  });
}

bool isStarted() { return st().started; }

void setGravity(double gx, double gy) {
  State& s = st();
  if (!std::isfinite(gx) || !std::isfinite(gy)) return;
  s.gravity.Set(float(gx), float(gy));
  world().SetGravity(s.gravity);
}

void setIterations(int positionIterations, int velocityIterations) {
  st().positionIterations = std::max(1, positionIterations);
  st().velocityIterations = std::max(1, velocityIterations);
}
int positionIterations() { return st().positionIterations; }
int velocityIterations() { return st().velocityIterations; }

bool setDrawMode(const std::string& mode) {
  DrawMode m;
  if (mode == "normal")
    m = DrawMode::Normal;
  else if (mode == "hybrid")
    m = DrawMode::Hybrid;
  else if (mode == "debug")
    m = DrawMode::Debug;
  else
    return false;
  st().drawMode = m;
  updateDebugLayer();
  return true;
}
DrawMode drawMode() { return st().drawMode; }

ListenerId addGlobalListener(CollisionListener fn) {
  ListenerId id = st().nextListener++;
  st().globals[id] = std::move(fn);
  return id;
}
void removeGlobalListener(ListenerId id) { st().globals.erase(id); }

void step(double /*dtMs*/) {
  State& s = st();
  placeBodies();
  // A step of no time: Box2D then finds and updates contacts but skips its solver. Bodies are
  // teleported to their objects with no velocity and every fixture is a sensor, so the solver
  // would move nothing, and its per-island clocks were a tenth of a mission's time.
  world().Step(0.0f, s.velocityIterations, s.positionIterations);
  settlePausedPairs();
  deliver();
  updateDebugLayer();
}

void reset() {
  State& s = st();
  std::vector<uint64_t> all;
  for (auto& [serial, rec] : s.bodies) all.push_back(serial);
  for (uint64_t serial : all) destroyBody(serial);
  s.pairs.clear();
  s.queue.clear();
  s.globals.clear();
  s.positionIterations = 8;
  s.velocityIterations = 3;
  setGravity(0, 0);
  setDrawMode("normal");
}

}  // namespace nv::physics
