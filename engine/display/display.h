// Display: the retained tree of display objects (groups, images, rectangles, sprites), their
// handles, texture loading and drawing in content coordinates.
// Depends on engine/core. Other facilities (physics, anim, input, particles, text) attach to
// objects through this header only: removal hooks, custom drawables, hit tests.
//
// Ownership: the display owns every object. Game code keeps Ref<T> handles, which tell a removed
// object from a live one (generation-checked), so "an object that may be gone" is always safe.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace nv {

class Object;
class Group;
struct TouchEvent;
struct TapEvent;

// ---------------------------------------------------------------------------------------------
// Handles

// Internal slot registry; see Ref.
Object* lookupSlot(uint32_t slot, uint32_t gen);

// A handle to a display object that may be gone. Default-constructed refs are empty.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  explicit Ref(const T* obj);
  template <class U>
  Ref(const Ref<U>& other) : slot_(other.slot()), gen_(other.gen()) {
    static_assert(std::is_base_of_v<T, U>, "Ref upcast only");
  }
  // The live object, or nullptr once it was removed.
  T* get() const { return static_cast<T*>(lookupSlot(slot_, gen_)); }
  T* operator->() const;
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

// 2D affine transform: [a c e; b d f]. Inline: physics, hit tests and drawing use them per object.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  static Affine compose(const Affine& parent, const Affine& local) {
    Affine r;
    r.a = parent.a * local.a + parent.c * local.b;
    r.b = parent.b * local.a + parent.d * local.b;
    r.c = parent.a * local.c + parent.c * local.d;
    r.d = parent.b * local.c + parent.d * local.d;
    r.e = parent.a * local.e + parent.c * local.f + parent.e;
    r.f = parent.b * local.e + parent.d * local.f + parent.f;
    return r;
  }
  void apply(double x, double y, double& ox, double& oy) const {
    ox = a * x + c * y + e;
    oy = b * x + d * y + f;
  }
  // False (out untouched) when the transform squashes to a line or a point.
  bool invert(Affine& out) const {
    const double det = a * d - b * c;
    if (det < 1e-12 && det > -1e-12) return false;
    const double id = 1.0 / det;
    out.a = d * id;
    out.b = -b * id;
    out.c = -c * id;
    out.d = a * id;
    out.e = -(out.a * e + out.c * f);
    out.f = -(out.b * e + out.d * f);
    return true;
  }
};

// One vertex of a batched draw, in content coordinates.
struct DrawVertex {
  float x, y;
  float r, g, b, a;  // 0..1
  float u, v;
};

// Collects triangles and flushes them in as few SDL draw calls as the texture/blend allow.
class DrawList {
 public:
  void quad(SDL_Texture* tex, BlendMode blend, const Affine& world, double x0, double y0, double x1,
            double y1, const Color& c, double u0 = 0, double v0 = 0, double u1 = 1, double v1 = 1);
  void triangles(SDL_Texture* tex, BlendMode blend, const DrawVertex* v, int count);
  // A straight untextured line of the given width, in content coordinates.
  void line(double x0, double y0, double x1, double y1, double width, const Color& c);
  // Software renderer only: a whole small texture under any transform, drawn at once and
  // sampled linearly, straight into the output (soft_raster.cpp); into a texture, as a blit of a
  // turned copy (its angle rounded to 7.5 degrees, evenly scaled only). False when it does not
  // apply (other renderers, large textures): draw it as triangles.
  bool smoothQuad(SDL_Texture* tex, BlendMode blend, const Affine& world, double x0, double y0,
                  double x1, double y1, const Color& c);
  void flush();
  SDL_Renderer* renderer = nullptr;
  double scale = 1, offsetX = 0, offsetY = 0;  // content -> window
  // When > 0, triangles with a longer edge (output pixels) are split before they are drawn:
  // SDL 2.26's software renderer crashes on large non-rectangular textured triangles.
  int maxEdge = 0;
  // When > 0, triangles wholly outside 0..outWidth x 0..outHeight output pixels are dropped.
  int outWidth = 0, outHeight = 0;
  bool softwareRenderer = false;
  int drawCalls = 0;

 private:
  bool copyRotated(SDL_Texture* tex, BlendMode blend, const Affine& world, double x0, double y0,
                   double x1, double y1, const Color& c, double u0, double v0, double u1,
                   double v1);
  bool turnedCopy(SDL_Texture* tex, BlendMode blend, const Affine& world, double x0, double y0,
                  double x1, double y1, const Color& c);
  void push(const DrawVertex& v);  // one vertex already in output pixels
  void pushSplit(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c);
  SDL_Texture* tex_ = nullptr;
  BlendMode blend_ = BlendMode::Normal;
  std::vector<float> xy_, uv_;
  std::vector<int> col_;
  std::vector<uint8_t> rgba_, dark_;
  uint32_t screenTint_ = 0xffffff;  // the tint of the screen-blended triangles held
  int screenOnePass_ = -1;          // whether the renderer screens in one pass; -1: not asked
  bool screenInOnePass();
};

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

  // Drawing (engine-internal); subclasses of Custom override drawSelf.
  virtual void drawSelf(DrawList& list, const Affine& world, double alpha) {}
  // Per-object slot identity.
  uint32_t slotIndex() const { return slot_; }
  uint32_t slotGen() const { return gen_; }
  // Slot and generation in one number: a key for tables of per-object data that a later object
  // in the same slot must not inherit.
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

// An image sheet: frames cut from one texture. A trimmed frame (sourceWidth > 0) is drawn as its
// untrimmed sourceWidth x sourceHeight frame, its pixels at (sourceX, sourceY), the rest clear.
struct SheetFrame {
  int x, y, w, h;
  int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
  bool trimmed() const { return sourceWidth > 0 && sourceHeight > 0; }
  int shownWidth() const { return trimmed() ? sourceWidth : w; }
  int shownHeight() const { return trimmed() ? sourceHeight : h; }
};
struct ImageSheet {
  int texture = -1;
  std::vector<SheetFrame> frames;
  int contentWidth = 0, contentHeight = 0;  // the sheet's size in frame units (0 = texture size)
};
// A sheet described frame by frame, in animation order, with the sheet's size in content units.
struct SheetFrames {
  std::vector<SheetFrame> frames;
  int sheetContentWidth = 0, sheetContentHeight = 0;
};
// Frames of equal size laid out left to right, top to bottom.
struct SheetDef {
  int width = 0, height = 0, numFrames = 0;
  int sheetContentWidth = 0, sheetContentHeight = 0;  // 0 = texture size
};
// A named run of frames. time = ms for the whole run; loopCount 0 = forever.
struct SequenceDef {
  std::string name = "default";
  int start = 1, count = 1;
  double time = 1000;
  int loopCount = 0;
};

class Sprite : public Object {
 public:
  Sprite();
  void play();
  void pause();
  void setSequence(const std::string& name);
  void setFrame(int frame);  // 1-based within the sequence
  int frame() const { return frame_; }
  bool isPlaying() const { return playing_; }
  void advance(double nowMs);
  void drawSelf(DrawList& list, const Affine& world, double alpha) override;

  std::shared_ptr<ImageSheet> sheet;
  std::vector<SequenceDef> sequences;

 private:
  const SequenceDef* seq() const;
  int seqIndex_ = 0;
  int frame_ = 1;
  bool playing_ = false;
  double startMs_ = 0;    // platform time of frame 1 of the current run
  double pausedAt_ = -1;  // elapsed ms in the run when paused
  int loopsDone_ = 0;
};

// A drawable implemented by another facility (particle emitters, bitmap texts).
class Custom : public Object {
 public:
  Custom();
};

// ---------------------------------------------------------------------------------------------
// The tree

namespace display {

// Set up texture loading on a renderer (a window's, or a software one for headless drawing).
void init(SDL_Renderer* renderer, const std::string& dataDir);
// Headless: the surface its software renderer draws into, so pictures can be drawn into it
// directly (there is no window to ask for it); nullptr forgets it.
void setSoftwareTarget(SDL_Surface* target);
// The surface set above, or nullptr.
SDL_Surface* softwareTarget();
void shutdown();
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
// An image at its natural size (w, h <= 0) or at the given size. A missing file logs once and
// shows a placeholder of the asked size (64x64 when unknown).
Ref<Image> newImage(Group* parent, const std::string& path, double w = 0, double h = 0);
Ref<Rect> newRect(Group* parent, double cx, double cy, double w, double h);
std::shared_ptr<ImageSheet> newImageSheet(const std::string& path, const SheetDef& def);
std::shared_ptr<ImageSheet> newImageSheet(const std::string& path, const SheetFrames& def);
Ref<Sprite> newSprite(Group* parent, std::shared_ptr<ImageSheet> sheet,
                      std::vector<SequenceDef> sequences);
// Registers a facility-made object into the tree.
template <class T>
Ref<T> adopt(Group* parent, std::unique_ptr<T> obj);
Object* adoptRaw(Group* parent, std::unique_ptr<Object> obj);

// Texture cache: path relative to the data dir ("Images/x.png"). Returns -1 when unreadable.
int loadTexture(const std::string& path);
// Decodes the image file at a full path into a new surface the caller frees; nullptr with *why
// set when it is not a regular file of at most kMaxImageBytes or does not decode.
SDL_Surface* loadImageFile(const std::string& fullPath, std::string* why);
// The largest image file read: the biggest shipped picture is under 2 MB.
inline constexpr size_t kMaxImageBytes = 64u << 20;
bool textureSize(int texture, int& w, int& h);
SDL_Texture* sdlTexture(int texture);

// Hooks run when an object is removed, before it is freed (bodies, transitions, emitters).
void addRemoveHook(std::function<void(Object*)> hook);

// Live object count (for leak checks).
size_t liveObjects();

// Per-frame: advances sprite animations.
void update(double nowMs);

// Draw the whole tree (stage, then overlay) onto the renderer's current target.
struct DrawStats {
  int objects = 0, drawCalls = 0;
};
DrawStats draw(int outWidth, int outHeight);

// Content <-> output mapping: output = content * scale + offset.
struct Mapping {
  double scale = 1, offsetX = 0, offsetY = 0;
};
// A rectangle in content units.
struct Area {
  double left = 0, top = 0, right = 1280, bottom = 800;
};
// The area fitted whole into an output of the given size at the largest scale, centred.
Mapping fitArea(const Area& area, int outWidth, int outHeight);
// The area the game laid itself out for: the visible screen at start-up (the content area
// until set). Every later output size shows exactly this area, with bars beyond it, so what
// the game placed at its screen edges stays on screen after a resize.
void setLaidOutArea(const Area& area);
Area laidOutArea();
// The laid-out area fitted into an output of the given pixel size (drawing and touches alike).
Mapping mappingFor(int outWidth, int outHeight);

// Objects under a content point, front-most first; a group follows its hit children. Objects
// that are invisible or at alpha 0 (and not isHitTestable) are skipped with their children.
// The overlay is tested before the stage; overlayOnly limits the test to it (modal dialogs).
std::vector<Object*> hitTest(double cx, double cy, bool overlayOnly = false);

}  // namespace display

// Removes the object (and all its children) from the tree and frees it. Removing what is gone
// (nullptr, an empty or stale Ref) does nothing.
void remove(Object* obj);
template <class T>
void remove(const Ref<T>& r) {
  remove(static_cast<Object*>(r.get()));
}

// ---------------------------------------------------------------------------------------------

template <class T>
Ref<T>::Ref(const T* obj) {
  if (obj) {
    slot_ = obj->slotIndex();
    gen_ = obj->slotGen();
  }
}

void refDeadAccess();

template <class T>
T* Ref<T>::operator->() const {
  T* p = get();
  if (!p) refDeadAccess();
  return p;
}

template <class T>
Ref<T> display::adopt(Group* parent, std::unique_ptr<T> obj) {
  T* raw = obj.get();
  adoptRaw(parent, std::unique_ptr<Object>(obj.release()));
  return Ref<T>(raw);
}

}  // namespace nv
