// Display tree, handles and object kinds.
#include "engine/display/display.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/display/display_private.h"
#include "engine/display/sprite.h"

namespace nv {

// ---------------------------------------------------------------------------------------------
// Slot registry: index 0 is never used, so an empty Ref never resolves.

namespace {
// gen goes up by one at each release, so a handle from an earlier occupant no longer matches.
struct Slot {
  Object* obj = nullptr;
  uint32_t gen = 1;
};
std::vector<Slot>& slots() {
  static std::vector<Slot> s(1);
  return s;
}
std::vector<uint32_t>& freeSlots() {
  static std::vector<uint32_t> f;
  return f;
}
size_t& liveCount() {
  static size_t n = 0;
  return n;
}
}  // namespace

// Needs both a known slot and the current generation. A handle (5, 1) stops resolving when its
// object is released, and still gives nullptr after a new object takes slot 5 with generation 2.
Object* lookupSlot(uint32_t slot, uint32_t gen) {
  auto& s = slots();
  if (slot == 0 || slot >= s.size()) return nullptr;
  const Slot& e = s[slot];
  return e.gen == gen ? e.obj : nullptr;
}

void refDeadAccess() { throw std::logic_error("access to a removed display object"); }

class DisplayRegistry {
 public:
  static void enroll(Object* o) {
    auto& s = slots();
    uint32_t idx;
    // Freed slots are reused first, latest freed first, so the table grows only when no freed slot
    // is left.
    if (!freeSlots().empty()) {
      idx = freeSlots().back();
      freeSlots().pop_back();
    } else {
      idx = static_cast<uint32_t>(s.size());
      s.push_back({});
    }
    s[idx].obj = o;
    o->slot_ = idx;
    o->gen_ = s[idx].gen;
    ++liveCount();
  }
  static void release(Object* o) {
    auto& s = slots();
    Slot& e = s[o->slot_];
    e.obj = nullptr;
    // Must change before the slot is handed out again, or old handles would reach the next object.
    ++e.gen;
    freeSlots().push_back(o->slot_);
    --liveCount();
  }
};

// ---------------------------------------------------------------------------------------------
// Object

Object::Object(Kind k) : kind(k) {
  display::detail::applyDefaults(*this);
  DisplayRegistry::enroll(this);
}

Object::~Object() = default;

Ref<Object> Object::ref() const { return Ref<Object>(this); }

// The end of children_ is the front. Without a parent there is no order to change.
void Object::toFront() {
  if (!parent_) return;
  auto& c = parent_->children_;
  auto it = std::find(c.begin(), c.end(), this);
  if (it != c.end()) {
    c.erase(it);
    c.push_back(this);
  }
}

void Object::toBack() {
  if (!parent_) return;
  auto& c = parent_->children_;
  auto it = std::find(c.begin(), c.end(), this);
  if (it != c.end()) {
    c.erase(it);
    c.insert(c.begin(), this);
  }
}

Affine Object::localTransform() const {
  // Most objects never turn, and those that do are asked many times a frame (physics, hit
  // tests, drawing): the sine and cosine are kept for the last rotation seen.
  if (std::bit_cast<uint64_t>(rotation) != std::bit_cast<uint64_t>(trigRotation_)) {  // -0 too
    double rad = rotation * M_PI / 180.0;
    trigCos_ = std::cos(rad);
    trigSin_ = std::sin(rad);
    trigRotation_ = rotation;
  }
  const double cs = trigCos_, sn = trigSin_;
  Affine t;
  t.a = cs * xScale;
  t.b = sn * xScale;
  t.c = -sn * yScale;
  t.d = cs * yScale;
  t.e = x;
  t.f = y;
  return t;
}

// Works from the object up to the root, putting each parent on the left so that the local
// transform applies first. An object at x 10 in a group at x 100 with scale 2 lands at 120.
Affine Object::worldTransform() const {
  Affine t = localTransform();
  for (const Group* p = parent_; p; p = p->parent()) t = Affine::compose(p->localTransform(), t);
  return t;
}

// All four corners are mapped because turning can make any of them the extreme: a 100 x 20
// rectangle turned by 90 degrees has a 20 x 100 box. Only the object's own rectangle counts, not
// its children, so a group of size 0 gives a point.
void Object::contentBounds(double& x0, double& y0, double& x1, double& y1) const {
  double lx0, ly0, lx1, ly1;
  localBounds(lx0, ly0, lx1, ly1);
  Affine w = worldTransform();
  double xs[4], ys[4];
  w.apply(lx0, ly0, xs[0], ys[0]);
  w.apply(lx1, ly0, xs[1], ys[1]);
  w.apply(lx1, ly1, xs[2], ys[2]);
  w.apply(lx0, ly1, xs[3], ys[3]);
  x0 = *std::min_element(xs, xs + 4);
  x1 = *std::max_element(xs, xs + 4);
  y0 = *std::min_element(ys, ys + 4);
  y1 = *std::max_element(ys, ys + 4);
}

// Takes the point back into local units, so a turned object is tested against its real rectangle
// and not its wider bounding box. Edges count as inside; an object scaled to 0 contains nothing.
bool Object::containsContentPoint(double cx, double cy) const {
  Affine inv;
  if (!worldTransform().invert(inv)) return false;
  double lx, ly;
  inv.apply(cx, cy, lx, ly);
  double x0, y0, x1, y1;
  localBounds(x0, y0, x1, y1);
  return lx >= x0 && lx <= x1 && ly >= y0 && ly <= y1;
}

// ---------------------------------------------------------------------------------------------
// Group

Group::Group() : Object(Kind::Group) {
  // Set after the base constructor has applied the defaults, so a default anchor does not shift
  // groups.
  anchorX = 0;
  anchorY = 0;
}

// Only unlinks: the object stays alive with no parent, and the caller must place or delete it.
void Group::detach(Object* obj) {
  auto it = std::find(children_.begin(), children_.end(), obj);
  if (it != children_.end()) children_.erase(it);
  obj->parent_ = nullptr;
}

void Group::insert(Object* obj) { insertAt(children_.size(), obj); }

void Group::insertAt(size_t index, Object* obj) {
  if (!obj || obj == this) return;
  // A cycle would make the parent walks, here and in worldTransform, run for ever.
  for (const Group* p = this; p; p = p->parent())
    if (p == obj) return;  // would make a cycle
  if (obj->parent_) obj->parent_->detach(obj);
  // Clamped after the detach, because moving a child within its own group shortens the list first:
  // with 3 children, insert passes 3 but only 2 remain, so the child goes in at 2. The index
  // therefore counts positions without the moved object.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<long>(index), obj);
  obj->parent_ = this;
}

Image::Image() : Object(Kind::Image) {}
Rect::Rect() : Object(Kind::Rect) {}
Sprite::Sprite() : Object(Kind::Sprite) {}
Custom::Custom() : Object(Kind::Custom) {}

// ---------------------------------------------------------------------------------------------
// Removal

// Removing what is gone (nullptr, an empty or stale Ref) does nothing.
void remove(Object* obj) {
  if (!obj) return;
  if (lookupSlot(obj->slot_, obj->gen_) != obj) return;
  // The two roots stay for good; creation without a parent relies on the stage.
  if (obj == display::stage() || obj == display::overlay()) return;
  // Children go before their group, from the last one back. Each call detaches its child, which is
  // what shrinks the list and ends the loop.
  if (obj->kind == Kind::Group) {
    auto* g = static_cast<Group*>(obj);
    while (!g->children_.empty()) remove(g->children_.back());
  }
  // The hooks run while the object is still linked and its handles still resolve. Releasing the
  // slot before the delete makes every Ref to it read as gone before the memory is freed.
  display::detail::runRemoveHooks(obj);
  if (obj->parent_) obj->parent_->detach(obj);
  DisplayRegistry::release(obj);
  delete obj;
}

size_t display::liveObjects() { return liveCount(); }

Object* display::adoptRaw(Group* parent, std::unique_ptr<Object> obj) {
  // From here the tree owns the object, and remove() deletes it. An empty pointer inserts nothing
  // and gives nullptr back.
  Object* raw = obj.release();
  (parent ? parent : stage())->insert(raw);
  return raw;
}

Ref<Group> display::newGroup(Group* parent) {
  auto* g = new Group();
  (parent ? parent : stage())->insert(g);
  return Ref<Group>(g);
}

Ref<Rect> display::newRect(Group* parent, double cx, double cy, double w, double h) {
  auto* r = new Rect();
  r->x = cx;
  r->y = cy;
  r->width = w;
  r->height = h;
  (parent ? parent : stage())->insert(r);
  return Ref<Rect>(r);
}

// A missing file logs once and shows a placeholder of the asked size (64x64 when unknown).
Ref<Image> display::newImage(Group* parent, const std::string& path, double w, double h) {
  auto* img = new Image();
  img->path = path;
  img->texture = loadTexture(path);
  int tw = 64, th = 64;
  textureSize(img->texture, tw, th);
  // Each side falls back by itself, without keeping the proportions: asking for w 200 and h 0 of a
  // 100 x 50 picture gives 200 x 50.
  img->width = w > 0 ? w : tw;
  img->height = h > 0 ? h : th;
  (parent ? parent : stage())->insert(img);
  return Ref<Image>(img);
}

}  // namespace nv
