// Input: touches with phases (mouse = one finger, SDL fingers = real multitouch), taps and
// hardware keys, for display objects and for the runtime. Events are queued as they come in
// and delivered in the app loop's input phase, each hit-tested afresh unless an object has
// taken focus for that touch. Keys can stand in for a held finger at a point (desktop play).
// Depends on engine/display.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/display/mapping.h"

union SDL_Event;

namespace nv {

enum class Phase { Began, Moved, Ended, Cancelled };
const char* phaseName(Phase p);

struct TouchEvent {
  Phase phase;
  double x, y;               // content coordinates (may lie in the letterbox bars)
  double xStart, yStart;     // where this touch began
  long id;                   // finger id (0 = mouse)
  Object* target = nullptr;  // the object the event is delivered to (nullptr for the runtime)
};

struct TapEvent {
  double x, y;
  int numTaps = 1;
  Object* target = nullptr;
};

struct KeyEvent {
  std::string keyName;  // "back", "volumeUp", "volumeDown", or SDL's key name in lower case
  std::string phase;    // "down" or "up"
};

namespace input {

using ListenerId = uint64_t;
// Runtime listeners: get what no object handled. Return true when handled.
ListenerId addTouchListener(std::function<bool(const TouchEvent&)> fn);
ListenerId addTapListener(std::function<bool(const TapEvent&)> fn);
ListenerId addKeyListener(std::function<bool(const KeyEvent&)> fn);
void removeListener(ListenerId id);

// The object gets every later event of that touch until it ends (nullptr clears).
void setFocus(Object* obj, long touchId);

// A touch that is down now, wherever its events went (a key held as a finger included; one
// that began under an alert too), where it began and where it is now, in content units.
struct HeldTouch {
  long id;
  double xStart, yStart;
  double x, y;
};
std::vector<HeldTouch> heldTouches();
void setMultitouch(bool on);

// Holding the key acts as a finger held at the point the function gives (content units).
void bindKeyToPoint(const std::string& keyName, std::function<void(double& x, double& y)> where);
// Drops the binding; a finger the key still holds is lifted (cancelled).
void unbindKey(const std::string& keyName);

// While a modal handler is set (an alert is open), touches and taps reach only objects of the
// display overlay, and keys go only to the handler.
void setModal(std::function<bool(const KeyEvent&)> keyHandler);
void clearModal();
bool isModal();

// Window -> content mapping used for mouse and touch (set by the app on resize).
void setMapping(const display::Mapping& m, int windowW, int windowH);

// Scripted input (tests, tools) in content coordinates; delivered in the next input phase.
void injectTouch(Phase phase, double x, double y, long id = 0);
void injectTap(double x, double y);
void injectKey(const std::string& keyName, const std::string& phase);

// Feeds one SDL event (the app's event pump).
void handleSdlEvent(const SDL_Event& e);
// Delivers everything queued (the input phase of a frame).
void deliverQueued();
// Drops listeners, focus and queue (tests).
void reset();
size_t liveListeners();

}  // namespace input
}  // namespace nv
