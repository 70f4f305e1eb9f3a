// Display: the retained tree of display objects (groups, images, rectangles), their handles and
// texture loading, in content coordinates. Sprites and image sheets are in sprite.h, the
// content-to-output mapping in mapping.h. Depends on engine/core. Other facilities (physics,
// anim, input, particles, text) attach to objects here: removal hooks, custom drawables, hit
// tests; custom drawables draw into draw_list.h's batcher, which is internal to the engine.
//
// Ownership: the display owns every object. Game code keeps Ref<T> handles, which tell a removed
// object from a live one (generation-checked), so "an object that may be gone" is always safe.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/affine.h"

namespace nv {

class Object;
class Group;
class DrawList;
struct TouchEvent;
struct TapEvent;

// ---------------------------------------------------------------------------------------------
// Handles

// Internal slot registry; see Ref.
Object* lookupSlot(uint32_t slot, uint32_t gen);
// Throws: a removed object reached through a Ref.
void refDeadAccess();

// A handle to a display object that may be gone. Default-constructed refs are empty.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  explicit Ref(const T* obj) {
    if (obj) {
      slot_ = obj->slotIndex();
      gen_ = obj->slotGen();
    }
  }
  template <class U>
  Ref(const Ref<U>& other) : slot_(other.slot()), gen_(other.gen()) {
    static_assert(std::is_base_of_v<T, U>, "Ref upcast only");
  }
  // The live object, or nullptr once it was removed.
  T* get() const { return static_cast<T*>(lookupSlot(slot_, gen_)); }
  // The live object; a removed one throws (refDeadAccess).
  T* operator->() const {
    T* p = get();
    if (!p) refDeadAccess();
    return p;
  }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }
  void reset() { slot_ = gen_ = 0; }
  uint32_t slot() const { return slot_; }
  uint32_t gen() const { return gen_; }
  bool operator==(const Ref& o) const { return slot_ == o.slot_ && gen_ == o.gen_; }

 private:
  uint32_t slot_ = 0, gen_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Plain data

struct Color {
  double r = 1, g = 1, b = 1, a = 1;
};

enum class BlendMode { Normal, Add, Screen, Multiply };

enum class Kind { Group, Image, Rect, Sprite, Custom };

// ---------------------------------------------------------------------------------------------
// Objects

class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Transform and look; rotation in degrees, clockwise on screen, never normalised.
  double x = 0, y = 0;
  double xScale = 1, yScale = 1;
  double rotation = 0;
  double alpha = 1;
  double anchorX = 0.5, anchorY = 0.5;
  double width = 0, height = 0;  // size at scale 1 (groups: 0)
  bool isVisible = true;
  bool isHitTestable = false;  // receive touches even when invisible (not at alpha 0)
  Color fill;                  // tint for images/sprites, fill for rectangles
  BlendMode blendMode = BlendMode::Normal;
  std::string name;

  const Kind kind;
  Group* parent() const { return parent_; }
  Ref<Object> ref() const;

  // Listeners on this object; removed with it. Return true when handled.
  std::function<bool(const TouchEvent&)> onTouch;
  std::function<bool(const TapEvent&)> onTap;

  // Front/back inside the parent group.
  void toFront();
  void toBack();

  // Local transform (anchor excluded) and the bounds of the drawn rectangle in local units.
  Affine localTransform() const;
  void localBounds(double& x0, double& y0, double& x1, double& y1) const {
    x0 = -anchorX * width;
    y0 = -anchorY * height;
    x1 = x0 + width;
    y1 = y0 + height;
  }
  Affine worldTransform() const;
  // The content point under the object's anchor; its content bounding box.
  void contentBounds(double& x0, double& y0, double& x1, double& y1) const;
  bool containsContentPoint(double cx, double cy) const;

  // Drawing (engine-internal, draw_list.h); subclasses of Custom override drawSelf.
  virtual void drawSelf(DrawList& list, const Affine& world, double alpha) {}
  // Per-object slot identity.
  uint32_t slotIndex() const { return slot_; }
  uint32_t slotGen() const { return gen_; }
  // Slot and generation in one number: a table key a later object in the slot does not inherit.
  uint64_t handleKey() const { return (uint64_t(slot_) << 32) | gen_; }

 protected:
  explicit Object(Kind k);

 private:
  friend class Group;
  friend class DisplayRegistry;
  friend void remove(Object* obj);
  Group* parent_ = nullptr;
  uint32_t slot_ = 0, gen_ = 0;
  mutable double trigRotation_ = 0, trigCos_ = 1, trigSin_ = 0;  // localTransform's cache
};

class Group : public Object {
 public:
  Group();
  // Moves obj into this group at the end (front), keeping its local x/y.
  void insert(Object* obj);
  void insert(const Ref<Object>& obj) {
    if (auto* o = obj.get()) insert(o);
  }
  void insertAt(size_t index, Object* obj);
  const std::vector<Object*>& children() const { return children_; }
  size_t numChildren() const { return children_.size(); }

 private:
  friend class Object;
  friend void remove(Object* obj);
  void detach(Object* obj);
  std::vector<Object*> children_;
};

class Image : public Object {
 public:
  Image();
  std::string path;  // the file it shows, as asked for
  void drawSelf(DrawList& list, const Affine& world, double alpha) override;
  int texture = -1;  // texture cache index
};

class Rect : public Object {
 public:
  Rect();
  void drawSelf(DrawList& list, const Affine& world, double alpha) override;
};

// A drawable implemented by another facility (particle emitters, bitmap texts).
class Custom : public Object {
 public:
  Custom();
};

// ---------------------------------------------------------------------------------------------
// The tree

namespace display {

// The data folder textures are read from (set by the app at start-up).
const std::string& dataDir();
// The root of everything the game draws; the overlay root is drawn above it (alerts, dialogs).
Group* stage();
Group* overlay();

// Defaults applied to new objects and to the frame.
void setBackground(double r, double g, double b);
Color background();
void setDefaultAnchor(double ax, double ay);
// Wireframe drawing: every drawn object also gets the outline of its bounds. Off by default.
void setWireframe(bool on);
bool wireframe();
// The content size the level runtime builds with (screenWidth x screenHeight after engine start).
void setContentSize(double w, double h);
double contentWidth();
double contentHeight();

// Creation. parent = nullptr means the stage. The object is at the front of its parent.
Ref<Group> newGroup(Group* parent = nullptr);
// An image at its natural size (w, h <= 0) or the given one; a missing file shows a placeholder.
Ref<Image> newImage(Group* parent, const std::string& path, double w = 0, double h = 0);
Ref<Rect> newRect(Group* parent, double cx, double cy, double w, double h);
// Registers a facility-made object into the tree.
Object* adoptRaw(Group* parent, std::unique_ptr<Object> obj);
template <class T>
Ref<T> adopt(Group* parent, std::unique_ptr<T> obj) {
  T* raw = obj.get();
  adoptRaw(parent, std::unique_ptr<Object>(obj.release()));
  return Ref<T>(raw);
}

// Texture cache: path relative to the data dir ("Images/x.png"). Returns -1 when unreadable.
int loadTexture(const std::string& path);
// A cached texture's size in pixels; false for an index not in the cache.
bool textureSize(int texture, int& w, int& h);

// Hooks run when an object is removed, before it is freed (bodies, transitions, emitters).
void addRemoveHook(std::function<void(Object*)> hook);
// Live object count (for leak checks).
size_t liveObjects();

// Objects under a content point, front-most first, overlay before stage (see draw.cpp).
std::vector<Object*> hitTest(double cx, double cy, bool overlayOnly = false);

}  // namespace display

// Removes the object and its children from the tree and frees it; what is gone is ignored.
void remove(Object* obj);
template <class T>
void remove(const Ref<T>& r) {
  remove(static_cast<Object*>(r.get()));
}

}  // namespace nv
