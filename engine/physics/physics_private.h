// Physics internals shared by the facility's own source files: the world, the body records,
// the pair bookkeeping behind the collision rules, and the outline helpers.
#pragma once
#include <box2d/box2d.h>

#include <map>
#include <unordered_map>
#include <utility>

#include "engine/physics/physics.h"

namespace nv::physics::detail {

// Outlines beyond this many content units from their centre are refused (float precision).
constexpr double kMaxExtent = 1e5;

struct BodyRec {
  uint64_t serial = 0;
  Ref<Object> obj;
  b2Body* body = nullptr;
  CollisionListener listener;
  bool active = true;
  bool rectangle = false;  // made as the object's bounds; fitToObject may refit it
};

// Touching state of a pair of bodies (keyed by serials, smaller first).
struct PairState {
  int touching = 0;     // fixture contacts now touching
  bool paused = false;  // its contacts were ended by a deactivation; no "ended" sent yet
};

struct QueuedEvent {
  Phase phase;
  uint64_t a, b;  // body serials
  Ref<Object> objA, objB;
};

struct State {
  b2World* world = nullptr;
  bool started = false;
  int positionIterations = 8, velocityIterations = 3;
  b2Vec2 gravity{0, 0};
  DrawMode drawMode = DrawMode::Normal;
  Ref<Object> debugLayer;
  uint64_t nextSerial = 1;
  std::unordered_map<uint64_t, BodyRec> bodies;   // by serial
  std::unordered_map<uint32_t, uint64_t> bySlot;  // display slot -> serial
  std::map<std::pair<uint64_t, uint64_t>, PairState> pairs;
  std::vector<QueuedEvent> queue;
  std::map<ListenerId, CollisionListener> globals;
  ListenerId nextListener = 1;
  bool quiet = false;    // contacts ending now end silently (removal)
  bool pausing = false;  // contacts ending now are paused (deactivation)
  double lastHookMs = -1;
};
State& st();
b2World& world();

// The record of obj's body, or nullptr.
BodyRec* recordOf(const Object* obj);
// The serial of the body obj has now, or 0 when it (or the object) is gone.
uint64_t serialOf(const Ref<Object>& obj);
// Destroys a body silently and forgets it.
void destroyBody(uint64_t serial);

// Where a body of obj goes: the image centre in content units and the world rotation (radians).
bool placement(const Object& obj, double& cx, double& cy, double& angle);

// The convex hull of a polygon scaled and in metres, at most 8 corners, welded and checked.
bool polygonHull(const std::vector<double>& vertices, double xScale, double yScale,
                 std::vector<b2Vec2>& out, std::string* why);

// The draw-mode layer in the overlay (made, kept at the back, or removed as the mode says).
void updateDebugLayer();

// Box2D's contact callbacks, routed into the pair bookkeeping.
void contactBegan(b2Contact* c);
void contactEnded(b2Contact* c);

}  // namespace nv::physics::detail
