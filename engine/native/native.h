// Native user interface stand-ins drawn by the engine: alerts (title, text, buttons) as a
// modal overlay that never blocks the frame loop, the rate-this-app popup and the exit request.
// Depends on engine/display (the overlay, the laid-out screen), engine/input, engine/loop (the
// exit request).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/display/display.h"

namespace nv::native {

using AlertId = uint64_t;
// The button that Return (or keypad Enter) presses: the first.
constexpr int kDefaultButton = 1;
// Shows an alert above everything; while any is open, input reaches only the alert. onComplete
// gets the 1-based index of the button pressed (Return presses kDefaultButton), or 0 when the
// alert was dismissed (back key).
AlertId showAlert(const std::string& title, const std::string& text,
                  const std::vector<std::string>& buttons,
                  std::function<void(int index)> onComplete = nullptr);

struct AlertInfo {
  AlertId id;
  std::string title, text;
  std::vector<std::string> buttons;
};
// Open alerts, oldest first (tests and tools).
std::vector<AlertInfo> openAlerts();
// Presses a button of the front-most alert as a tap would (tests). False when none is open.
bool pressAlertButton(int index);
// The front-most alert's button labelled `label`, as drawn in the overlay, for tests and tools
// that tap it as a player would; nullptr when no open alert draws one.
Object* drawnAlertButton(const std::string& label);

// The rate-this-app popup. On a desktop there is no store page, so it says where the game would
// be rated and returns.
void showRatePopup(const std::string& packageName, const std::vector<std::string>& stores);

// Asks the app to close after this frame.
void requestExit();

// How the engine writes text in its overlays: makes a text object centred at (x, y) within
// wrapWidth, at the given pixel size, in group. Set by the text facility; without one, alerts
// show boxes only.
using TextFactory = std::function<void(Group* group, const std::string& text, double x, double y,
                                       double size, double wrapWidth, const Color& color)>;
void setTextFactory(TextFactory factory);

// Routes run-time errors (exceptions escaping listeners) into an alert.
void installErrorAlerts();

}  // namespace nv::native
