// Bodies: making them from a BodyDef, removing them, active state, listeners and outlines.
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_private.h"

namespace nv::physics {
namespace detail {
namespace {
// Turns body definitions into Box2D bodies and keeps the records that tie them to display objects.
// The shared State holds two maps, bodies by serial and bySlot from display slot to serial, and
// recordOf goes through both for the public calls. addBody checks its shapes before it creates
// anything in the world. Box2D reports ended contacts from inside the calls that destroy or
// disable things, so those calls are wrapped in the quiet or pausing flag, which is put back
// afterwards.
b2BodyType b2Type(BodyType t) {
  switch (t) {
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    default:
      return b2_dynamicBody;
  }
}

// A fixture's shape, checked; polygons and circles sit around the image centre.
struct MadeShape {
  b2PolygonShape polygon;
  b2CircleShape circle;
  bool isCircle = false;
  // Points into this MadeShape. CreateFixture clones the shape, so the MadeShape has to live only
  // until that call returns.
  const b2Shape* shape() const {
    return isCircle ? static_cast<const b2Shape*>(&circle) : static_cast<const b2Shape*>(&polygon);
  }
};

// Fills either the circle or the polygon of out. A false result leaves a reason in why, when
// given.
bool makeShape(const Object& obj, const BodyDef& def, const ShapeDef& sd, MadeShape& out,
               std::string* why) {
  const double slop = b2_linearSlop;
  switch (sd.kind) {
    case ShapeKind::Polygon: {
      std::vector<b2Vec2> hull;
      if (!polygonHull(sd.vertices, def.xScale, def.yScale, hull, why)) return false;
      out.polygon.Set(hull.data(), static_cast<int32>(hull.size()));
      return true;
    }
    case ShapeKind::Circle: {
      // Only xScale applies to a circle, and the sign is dropped: radius 15 at xScale -2 gives
      // -30, stored as 1 metre.
      double r = sd.radius * def.xScale;
      if (!std::isfinite(r) || std::fabs(r) > kMaxExtent || std::fabs(r) / kUnitsPerMetre < slop) {
        if (why) *why = "the circle's radius is too small or out of range";
        return false;
      }
      out.isCircle = true;
      out.circle.m_radius = float(std::fabs(r) / kUnitsPerMetre);
      return true;
    }
    default: {
      // The object's bounds as drawn now, its world scale included.
      Affine w = obj.worldTransform();
      // The lengths of the transformed axes give the scale without rotation or mirroring; the turn
      // is left to the body's angle. A 60 unit wide object at world scale 2 gets a half width of
      // 60 units, or 2 metres.
      double sx = std::hypot(w.a, w.b), sy = std::hypot(w.c, w.d);
      double hx = obj.width * sx / 2, hy = obj.height * sy / 2;
      if (!std::isfinite(hx) || !std::isfinite(hy) || hx > kMaxExtent || hy > kMaxExtent ||
          hx / kUnitsPerMetre < slop || hy / kUnitsPerMetre < slop) {
        if (why) *why = "the object's rectangle is too small or out of range";
        return false;
      }
      out.polygon.SetAsBox(float(hx / kUnitsPerMetre), float(hy / kUnitsPerMetre));
      return true;
    }
  }
}
}  // namespace

// The last test compares the record's object with obj, so a slot entry left by another object
// yields nullptr. The pointer stays valid while other bodies are added, but not once this record
// is erased.
BodyRec* recordOf(const Object* obj) {
  if (!obj) return nullptr;
  State& s = st();
  auto it = s.bySlot.find(obj->slotIndex());
  if (it == s.bySlot.end()) return nullptr;
  auto rec = s.bodies.find(it->second);
  if (rec == s.bodies.end() || rec->second.obj.get() != obj) return nullptr;
  return &rec->second;
}

uint64_t serialOf(const Ref<Object>& ref) {
  BodyRec* rec = recordOf(ref.get());
  return rec ? rec->serial : 0;
}

void destroyBody(uint64_t serial) {
  State& s = st();
  auto it = s.bodies.find(serial);
  if (it == s.bodies.end()) return;
  bool wasQuiet = s.quiet;
  // DestroyBody ends the touching contacts before it returns, so the flag must be set first. The
  // earlier value is restored, not false, in case the caller had set it.
  s.quiet = true;
  world().DestroyBody(it->second.body);
  s.quiet = wasQuiet;
  auto slot = s.bySlot.find(it->second.obj.slot());
  // The slot entry goes only if it still names this serial; a newer body in the same slot keeps
  // its own.
  if (slot != s.bySlot.end() && slot->second == serial) s.bySlot.erase(slot);
  s.bodies.erase(it);
}

// The outputs are written even when the result is false, which means a value that isn't finite or
// a centre 1e7 units or more out. Local bounds of 0 to 40 by 0 to 20 give the point (20, 10),
// which the world transform then carries to content units.
bool placement(const Object& obj, double& cx, double& cy, double& angle) {
  double x0, y0, x1, y1;
  obj.localBounds(x0, y0, x1, y1);
  Affine w = obj.worldTransform();
  w.apply((x0 + x1) / 2, (y0 + y1) / 2, cx, cy);
  angle = w.b == 0 && w.a > 0 ? w.b
                              : std::atan2(w.b, w.a);  // unturned (as atan2 gives, zero's sign too)
  const double far = 1e7;
  return std::isfinite(cx) && std::isfinite(cy) && std::isfinite(angle) && std::fabs(cx) < far &&
         std::fabs(cy) < far;
}

}  // namespace detail

using namespace detail;

bool addBody(Object* obj, const BodyDef& def, std::string* error) {
  if (!obj || !Ref<Object>(obj)) {
    if (error) *error = "no object";
    return false;
  }
  // The old body goes before the new shapes are checked, so a failed call leaves obj with neither
  // body nor listener.
  removeBody(obj);
  std::vector<ShapeDef> shapes = def.shapes;
  if (shapes.empty()) shapes.push_back(ShapeDef{});
  std::vector<MadeShape> made(shapes.size());
  // Checking every shape before CreateBody means a bad one leaves no half-made body behind. The
  // message counts from 1, so a failure at i = 1 reads "shape 2: ...".
  for (size_t i = 0; i < shapes.size(); ++i) {
    std::string why;
    if (!makeShape(*obj, def, shapes[i], made[i], &why)) {
      if (error) *error = "shape " + std::to_string(i + 1) + ": " + why;
      return false;
    }
  }
  double cx = 0, cy = 0, angle = 0;
  placement(*obj, cx, cy, angle);
  State& s = st();
  b2BodyDef bd;
  bd.type = b2Type(def.type);
  // If any of the three isn't finite, the body starts at Box2D's default position and angle, both
  // zero.
  if (std::isfinite(cx) && std::isfinite(cy) && std::isfinite(angle)) {
    bd.position.Set(float(cx / kUnitsPerMetre), float(cy / kUnitsPerMetre));
    bd.angle = float(angle);
  }
  // Rotation always comes from the object; a fixed rotation also keeps Box2D's inertia sums
  // (which abort on rounding for outlines far from the body's centre) out of play.
  bd.fixedRotation = true;
  bd.bullet = def.isBullet;
  bd.awake = true;
  // Serials start at 1 and aren't reused within the count, which leaves 0 free for serialOf to
  // mean no body.
  uint64_t serial = s.nextSerial++;
  bd.userData.pointer = static_cast<uintptr_t>(serial);
  b2Body* body = world().CreateBody(&bd);
  for (size_t i = 0; i < shapes.size(); ++i) {
    const ShapeDef& sd = shapes[i];
    b2FixtureDef fd;
    fd.shape = made[i].shape();
    // Negative or non-finite settings become 0, and bounce is also capped at 1: a density of -2
    // gives 0, a bounce of 3 gives 1.
    fd.density = float(std::isfinite(sd.density) ? std::max(0.0, sd.density) : 0.0);
    fd.friction = float(std::isfinite(sd.friction) ? std::max(0.0, sd.friction) : 0.0);
    fd.restitution = float(std::isfinite(sd.bounce) ? std::clamp(sd.bounce, 0.0, 1.0) : 0.0);
    // Every fixture is a sensor to Box2D: objects are moved by the game, never by the solver,
    // so solid bodies report touches like sensors and nothing is pushed.
    fd.isSensor = true;
    if (sd.categoryBits > 0) {
      fd.filter.categoryBits = sd.categoryBits;
      fd.filter.maskBits = sd.maskBits;
      fd.filter.groupIndex = sd.groupIndex;
    }
    body->CreateFixture(&fd);
  }
  BodyRec rec;
  rec.serial = serial;
  rec.obj = Ref<Object>(obj);
  rec.body = body;
  // Reads def.shapes, not the local list, which is never empty here. A rectangle listed explicitly
  // therefore can't be refitted by fitToObject.
  rec.rectangle = def.shapes.empty();
  s.bodies[serial] = std::move(rec);
  s.bySlot[obj->slotIndex()] = serial;
  return true;
}

bool fitToObject(Object* obj, std::string* error) {
  BodyRec* rec = recordOf(obj);
  if (!rec || !rec->rectangle) {
    if (error) *error = "no rectangle body";
    return false;
  }
  MadeShape made;
  std::string why;
  if (!makeShape(*obj, BodyDef{}, ShapeDef{}, made, &why)) {
    if (error) *error = why;
    return false;
  }
  // A rectangle body has exactly one fixture, a polygon from SetAsBox, so the list head is the one
  // to replace and the cast below holds.
  b2Fixture* old = rec->body->GetFixtureList();
  if (!old) return false;
  const auto* box = static_cast<const b2PolygonShape*>(old->GetShape());
  bool same = box->m_count == made.polygon.m_count;
  for (int i = 0; same && i < box->m_count; ++i)
    same = b2DistanceSquared(box->m_vertices[i], made.polygon.m_vertices[i]) < 1e-12f;
  if (same) return true;
  // The settings are copied while old still exists; DestroyFixture frees it.
  b2FixtureDef fd;
  fd.shape = made.shape();
  fd.density = old->GetDensity();
  fd.friction = old->GetFriction();
  fd.restitution = old->GetRestitution();
  fd.isSensor = true;
  fd.filter = old->GetFilterData();
  // Contacts ended by the swap are paused, as for a deactivation: the next step either finds
  // them touching again (no event) or sends their "ended".
  State& s = st();
  bool was = s.pausing;
  s.pausing = true;
  rec->body->DestroyFixture(old);
  s.pausing = was;
  rec->body->CreateFixture(&fd);
  return true;
}

void removeBody(Object* obj) {
  if (BodyRec* rec = recordOf(obj)) destroyBody(rec->serial);
}

bool hasBody(const Object* obj) { return recordOf(obj) != nullptr; }

void setActive(Object* obj, bool active) {
  BodyRec* rec = recordOf(obj);
  if (!rec || rec->active == active) return;
  State& s = st();
  rec->active = active;
  if (!active) {
    bool was = s.pausing;
    // SetEnabled(false) destroys the contacts at once, so pausing has to be on during the call.
    // Enabling needs no flag, as contacts are only made again in a later step.
    s.pausing = true;
    rec->body->SetEnabled(false);
    s.pausing = was;
  } else {
    rec->body->SetEnabled(true);
  }
}

bool isActive(const Object* obj) {
  BodyRec* rec = recordOf(obj);
  return rec && rec->active;
}

size_t liveBodies() { return st().bodies.size(); }

void setCollisionListener(Object* obj, CollisionListener fn) {
  if (BodyRec* rec = recordOf(obj)) rec->listener = std::move(fn);
}

std::vector<std::vector<double>> outline(const Object* obj) {
  std::vector<std::vector<double>> out;
  BodyRec* rec = recordOf(obj);
  if (!rec) return out;
  const b2Transform& xf = rec->body->GetTransform();
  // Box2D puts new fixtures at the head of its list, so the outlines come out in the reverse order
  // of the definition's shapes.
  for (const b2Fixture* f = rec->body->GetFixtureList(); f; f = f->GetNext()) {
    std::vector<double> pts;
    auto add = [&](const b2Vec2& local) {
      b2Vec2 p = b2Mul(xf, local);
      pts.push_back(p.x * kUnitsPerMetre);
      pts.push_back(p.y * kUnitsPerMetre);
    };
    if (f->GetType() == b2Shape::e_circle) {
      auto* c = static_cast<const b2CircleShape*>(f->GetShape());
      for (int i = 0; i < 16; ++i) {
        double a = i * 2 * M_PI / 16;
        add(c->m_p + b2Vec2(float(c->m_radius * std::cos(a)), float(c->m_radius * std::sin(a))));
      }
    } else if (f->GetType() == b2Shape::e_polygon) {
      auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
      for (int i = 0; i < p->m_count; ++i) add(p->m_vertices[i]);
    }
    out.push_back(std::move(pts));
  }
  return out;
}

}  // namespace nv::physics
