/*
 * Gathers mouse, finger, key and scripted input into one queue and later hands it out, turning
 * some events into others on the way. handleSdlEvent converts window positions to content units
 * and uses the same inject functions as scripts; callbacks run when deliverQueued drains the
 * queue. Touches go to a focused object or else to hit-tested ones, then to runtime listeners, and
 * a touch that ends near its start yields a tap. A bound key becomes a touch instead of a key
 * event. The functions share the one State from st(), which callbacks may change in the middle of
 * a delivery.
 */
#include "engine/input/input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <vector>

#include "engine/core/log.h"

namespace nv {

const char* phaseName(Phase p) {
  switch (p) {
    case Phase::Began:
      return "began";
    case Phase::Moved:
      return "moved";
    case Phase::Ended:
      return "ended";
    case Phase::Cancelled:
      return "cancelled";
  }
  return "?";
}

namespace input {
namespace {

struct Queued {
  enum Kind { Touch, Tap, Key } kind;
  Phase phase = Phase::Began;
  double x = 0, y = 0;
  long id = 0;
  KeyEvent key;
};

struct Active {
  double xStart = 0, yStart = 0;
  bool mayTap = true;
  // Defaults to the start, so the three-value initialiser in deliverTouch leaves both points
  // equal.
  double x = xStart, y = yStart;  // where its last event was
};

struct KeyBinding {
  std::function<void(double&, double&)> where;
  bool held = false;
  // Filled by where on the press and reused for the release, so the finger lifts at the point
  // where it went down.
  double x = 0, y = 0;
};

// A tap is a touch that ends within this distance (content units) of where it began.
constexpr double kTapSlop = 24;

struct State {
  uint64_t nextId = 1;
  std::map<ListenerId, std::function<bool(const TouchEvent&)>> touch;
  std::map<ListenerId, std::function<bool(const TapEvent&)>> tap;
  std::map<ListenerId, std::function<bool(const KeyEvent&)>> key;
  std::map<long, Ref<Object>> focus;
  std::map<long, Active> active;
  std::map<std::string, KeyBinding> keyFingers;
  std::deque<Queued> queue;
  bool multitouch = false;
  long firstFinger = -1;  // with multitouch off, only this touch is delivered
  std::function<bool(const KeyEvent&)> modalKeys;
  bool modal = false;
  display::Mapping map;
  int winW = 1280, winH = 800;
};
State& st() {
  static State s;
  return s;
}

template <class M, class E>
bool callRuntime(M& listeners, const E& ev) {
  // Copy ids: a listener may add or remove listeners.
  std::vector<ListenerId> ids;
  for (auto& [id, fn] : listeners) ids.push_back(id);
  for (ListenerId id : ids) {
    auto it = listeners.find(id);
    // A listener removed by an earlier one in this round is skipped; one added during the round
    // waits for the next event.
    if (it == listeners.end()) continue;
    bool handled = false;
    // The copy keeps the callable alive when a listener removes itself while running.
    auto fn = it->second;
    safeCall("listener", [&] { handled = fn(ev); });
    if (handled) return true;
  }
  return false;
}

void deliverTouch(const Queued& q) {
  State& s = st();
  if (!s.multitouch) {
    if (q.phase == Phase::Began && s.firstFinger < 0) s.firstFinger = q.id;
    // Suppose finger 3 is down and 5 joins: 5 is dropped here. After 3 lifts, firstFinger is -1,
    // so moves of 5 are still dropped until it begins anew.
    if (q.id != s.firstFinger) return;
    if (q.phase == Phase::Ended || q.phase == Phase::Cancelled) s.firstFinger = -1;
  }
  if (q.phase == Phase::Began) {
    s.active[q.id] = {q.x, q.y, true};
  } else if (!s.active.count(q.id)) {
    return;  // a move or end without a beginning (e.g. began under an alert)
  }
  Active& a = s.active[q.id];
  a.x = q.x;
  a.y = q.y;
  // From (100, 100), a move to (120, 110) is about 22.4 away and may still tap; (120, 120) is
  // about 28.3 away and may not. Coming back does not restore the tap.
  if (std::hypot(q.x - a.xStart, q.y - a.yStart) > kTapSlop) a.mayTap = false;
  TouchEvent ev{q.phase, q.x, q.y, a.xStart, a.yStart, q.id, nullptr};
  bool ended = q.phase == Phase::Ended || q.phase == Phase::Cancelled;
  // Read before any callback runs, because a refers into s.active, which a callback can empty
  // through reset().
  bool mayTap = a.mayTap;
  bool handled = false;

  auto fit = s.focus.find(q.id);
  if (fit != s.focus.end() && fit->second) {
    Object* o = fit->second.get();
    ev.target = o;
    if (o->onTouch) {
      auto fn = o->onTouch;
      safeCall("touch", [&] { fn(ev); });
    }
    // Focus counts as handling the event whatever onTouch returns, so runtime listeners do not see
    // it.
    handled = true;
  } else {
    for (Object* o : display::hitTest(q.x, q.y, s.modal)) {
      Ref<Object> r(o);
      if (!r || !o->onTouch) continue;
      ev.target = o;
      auto fn = o->onTouch;
      safeCall("touch", [&] { handled = fn(ev); });
      if (handled) break;
    }
  }
  if (!handled && !s.modal) {
    ev.target = nullptr;
    callRuntime(s.touch, ev);
  }
  if (ended) {
    // Cleared after delivery, so handlers of the final event still find this touch in
    // heldTouches(). A focus set during that event goes too.
    s.focus.erase(q.id);
    s.active.erase(q.id);
    // A cancelled touch gives no tap. The tap goes to the front of the queue, ahead of input
    // already waiting, and is hit-tested again without regard to focus.
    if (q.phase == Phase::Ended && mayTap)
      s.queue.push_front({Queued::Tap, Phase::Ended, q.x, q.y, q.id, {}});
  }
}

void deliverTap(const Queued& q) {
  State& s = st();
  TapEvent ev{q.x, q.y, 1, nullptr};
  for (Object* o : display::hitTest(q.x, q.y, s.modal)) {
    Ref<Object> r(o);
    if (!r || !o->onTap) continue;
    ev.target = o;
    bool handled = false;
    auto fn = o->onTap;
    safeCall("tap", [&] { handled = fn(ev); });
    if (handled) return;
  }
  ev.target = nullptr;
  if (!s.modal) callRuntime(s.tap, ev);
}

long keyFingerId(const std::string& keyName) {
  // Gives 100000 to 199999, clear of the mouse's 0 and of the finger ids made in handleSdlEvent.
  return 100000 + static_cast<long>(std::hash<std::string>{}(keyName) % 100000);
}

void deliverKey(const Queued& q) {
  State& s = st();
  auto kb = s.keyFingers.find(q.key.keyName);
  // A bound key stops here: neither the modal handler nor the key listeners get it, and a second
  // "down" while held does nothing.
  if (kb != s.keyFingers.end()) {
    KeyBinding& b = kb->second;
    long id = keyFingerId(q.key.keyName);
    if (q.key.phase == "down" && !b.held) {
      b.held = true;
      b.where(b.x, b.y);
      // At the front, this Began is delivered before a release of the key that is already queued,
      // so the release finds the touch in s.active.
      s.queue.push_front({Queued::Touch, Phase::Began, b.x, b.y, id, {}});
    } else if (q.key.phase == "up" && b.held) {
      b.held = false;
      // Ended away from the start so that a key release is not also a tap.
      s.queue.push_front({Queued::Touch, Phase::Ended, b.x, b.y, id, {}});
      // A finger the key never put down (its start went unheard) is not made up here.
      if (auto a = s.active.find(id); a != s.active.end()) a->second.mayTap = false;
    }
    return;
  }
  if (s.modal) {
    if (s.modalKeys) {
      // Copied because the handler may call clearModal(), which empties modalKeys during the call.
      // Its result is not used.
      auto fn = s.modalKeys;
      safeCall("key", [&] { fn(q.key); });
    }
    return;
  }
  callRuntime(s.key, q.key);
}

// One counter serves all three listener maps, so removeListener can erase an id from each without
// hitting another listener.
ListenerId nextId() { return st().nextId++; }

}  // namespace

ListenerId addTouchListener(std::function<bool(const TouchEvent&)> fn) {
  ListenerId id = nextId();
  st().touch[id] = std::move(fn);
  return id;
}
ListenerId addTapListener(std::function<bool(const TapEvent&)> fn) {
  ListenerId id = nextId();
  st().tap[id] = std::move(fn);
  return id;
}
ListenerId addKeyListener(std::function<bool(const KeyEvent&)> fn) {
  ListenerId id = nextId();
  st().key[id] = std::move(fn);
  return id;
}
void removeListener(ListenerId id) {
  st().touch.erase(id);
  st().tap.erase(id);
  st().key.erase(id);
}
std::vector<HeldTouch> heldTouches() {
  std::vector<HeldTouch> out;
  for (const auto& [id, a] : st().active) out.push_back({id, a.xStart, a.yStart, a.x, a.y});
  return out;
}

size_t liveListeners() { return st().touch.size() + st().tap.size() + st().key.size(); }

void setFocus(Object* obj, long touchId) {
  if (obj)
    st().focus[touchId] = Ref<Object>(obj);
  else
    st().focus.erase(touchId);
}

void setModal(std::function<bool(const KeyEvent&)> keyHandler) {
  st().modal = true;
  st().modalKeys = std::move(keyHandler);
}
void clearModal() {
  st().modal = false;
  st().modalKeys = nullptr;
}
bool isModal() { return st().modal; }

void setMultitouch(bool on) { st().multitouch = on; }

void bindKeyToPoint(const std::string& keyName, std::function<void(double&, double&)> where) {
  st().keyFingers[keyName] = KeyBinding{std::move(where)};
}

void unbindKey(const std::string& keyName) {
  State& s = st();
  auto it = s.keyFingers.find(keyName);
  if (it == s.keyFingers.end()) return;
  // Cancelled rather than Ended, so dropping the binding never makes a tap. The point is read
  // before the erase below.
  if (it->second.held) {
    long id = keyFingerId(keyName);
    s.queue.push_back({Queued::Touch, Phase::Cancelled, it->second.x, it->second.y, id, {}});
  }
  s.keyFingers.erase(it);
}

void setMapping(const display::Mapping& m, int w, int h) {
  st().map = m;
  st().winW = w;
  st().winH = h;
}

void injectTouch(Phase phase, double x, double y, long id) {
  st().queue.push_back({Queued::Touch, phase, x, y, id, {}});
}
void injectTap(double x, double y) {
  st().queue.push_back({Queued::Tap, Phase::Ended, x, y, 0, {}});
}
void injectKey(const std::string& keyName, const std::string& phase) {
  // The Began here is filler; deliverKey reads the "down" or "up" text inside KeyEvent.
  st().queue.push_back({Queued::Key, Phase::Began, 0, 0, 0, KeyEvent{keyName, phase}});
}

namespace {
void toContent(double wx, double wy, double& cx, double& cy) {
  const auto& m = st().map;
  // With offsetX 40 and scale 2, window x 240 gives content x 100. The scale must not be zero.
  cx = (wx - m.offsetX) / m.scale;
  cy = (wy - m.offsetY) / m.scale;
}
// The mouse stands in for a finger, and a finger stops at the edge of the screen: a drag past
// the picture's edge (the window holds on to a held mouse) stays on that edge.
void mouseToContent(double wx, double wy, double& cx, double& cy) {
  toContent(wx, wy, cx, cy);
  const display::Area a = display::laidOutArea();
  // std::clamp needs left <= right and top <= bottom.
  cx = std::clamp(cx, a.left, a.right);
  cy = std::clamp(cy, a.top, a.bottom);
}
std::string keyNameOf(SDL_Keycode k) {
  switch (k) {
    // These three keys share one name, so a binding or listener for "back" answers to each of
    // them.
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
      return "back";
    case SDLK_VOLUMEUP:
      return "volumeUp";
    case SDLK_VOLUMEDOWN:
      return "volumeDown";
    default:
      break;
  }
  std::string n = SDL_GetKeyName(k);
  // Taking unsigned char matters: tolower is undefined for negative values, which bytes of
  // non-ASCII key names can be.
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
  return n;
}
}  // namespace

void handleSdlEvent(const SDL_Event& e) {
  State& s = st();
  double cx, cy;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL can also report touches as mouse events under SDL_TOUCH_MOUSEID; without this test one
      // finger would arrive twice, once as id 0.
      if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
      mouseToContent(e.button.x, e.button.y, cx, cy);
      injectTouch(Phase::Began, cx, cy, 0);
      break;
    case SDL_MOUSEMOTION:
      // Motion without the left button held is hovering and belongs to no touch.
      if (!(e.motion.state & SDL_BUTTON_LMASK) || e.motion.which == SDL_TOUCH_MOUSEID) break;
      mouseToContent(e.motion.x, e.motion.y, cx, cy);
      injectTouch(Phase::Moved, cx, cy, 0);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
      mouseToContent(e.button.x, e.button.y, cx, cy);
      injectTouch(Phase::Ended, cx, cy, 0);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window: 0.5 at width 1280 is 640. Unlike
      // the mouse, the result is not held to the laid-out area.
      toContent(e.tfinger.x * s.winW, e.tfinger.y * s.winH, cx, cy);
      Phase p = e.type == SDL_FINGERDOWN ? Phase::Began
                : e.type == SDL_FINGERUP ? Phase::Ended
                                         : Phase::Moved;
      // The added 1 keeps SDL finger 0 apart from the mouse, whose id is 0.
      injectTouch(p, cx, cy, 1 + static_cast<long>(e.tfinger.fingerId % 50000));
      break;
    }
    case SDL_KEYDOWN:
      // Auto-repeat is dropped, so holding a key queues a single "down".
      if (e.key.repeat) break;
      injectKey(keyNameOf(e.key.keysym.sym), "down");
      break;
    case SDL_KEYUP:
      injectKey(keyNameOf(e.key.keysym.sym), "up");
      break;
    default:
      break;
  }
}

void deliverQueued() {
  State& s = st();
  // Events queued while delivering (taps from ends, key fingers) are delivered in this pass.
  while (!s.queue.empty()) {
    // Copied and popped before dispatch, since delivery may push to the front or clear the queue.
    Queued q = s.queue.front();
    s.queue.pop_front();
    switch (q.kind) {
      case Queued::Touch:
        deliverTouch(q);
        break;
      case Queued::Tap:
        deliverTap(q);
        break;
      case Queued::Key:
        deliverKey(q);
        break;
    }
  }
}

// Leaves nextId running, so an id kept from before cannot remove a later listener. Multitouch, the
// mapping and the window size also stay as set.
void reset() {
  State& s = st();
  s.touch.clear();
  s.tap.clear();
  s.key.clear();
  s.focus.clear();
  s.active.clear();
  s.queue.clear();
  s.keyFingers.clear();
  s.firstFinger = -1;
  s.modal = false;
  s.modalKeys = nullptr;
}

}  // namespace input
}  // namespace nv
