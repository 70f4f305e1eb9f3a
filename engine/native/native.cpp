#include "engine/native/native.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/display/mapping.h"
#include "engine/input/input.h"
#include "engine/loop/loop.h"

namespace nv::native {
namespace {

struct Alert {
  AlertInfo info;
  std::function<void(int)> onComplete;
  Ref<Group> view;
};

struct State {
  AlertId nextId = 1;
  std::vector<Alert> alerts;
  TextFactory text;
  AlertId confirmDownOn = 0;  // the front-most alert when Return went down on it
};
// Built on first use, so callers do not depend on the initialisation order of globals.
State& st() {
  static State s;
  return s;
}

void close(AlertId id, int index);

void updateModal() {
  if (st().alerts.empty()) {
    input::clearModal();
    return;
  }
  input::setModal([](const KeyEvent& k) {
    auto& v = st().alerts;
    if (v.empty()) return true;
    const AlertId front = v.back().info.id;
    if (k.keyName == "back" && k.phase == "up") close(front, 0);
    // Return answers with the default button, as on every desktop. Only a press that went down
    // on this alert counts, so a key held when the alert opened does not answer it unread.
    if (k.keyName == "return" || k.keyName == "keypad enter") {
      if (k.phase == "down") {
        st().confirmDownOn = front;
      } else if (k.phase == "up" && st().confirmDownOn == front) {
        st().confirmDownOn = 0;
        close(front, kDefaultButton);
      }
    }
    return true;
  });
}

void build(Alert& a) {
  // The dimming covers the whole screen the game laid itself out for.
  const display::Area screen = display::laidOutArea();
  Ref<Group> g = display::newGroup(display::overlay());
  a.view = g;
  auto dim =
      display::newRect(g.get(), (screen.left + screen.right) / 2, (screen.top + screen.bottom) / 2,
                       screen.right - screen.left + 4, screen.bottom - screen.top + 4);
  dim->fill = {0, 0, 0, 0.55};
  dim->onTap = [](const TapEvent&) { return true; };  // swallow taps outside the box
  dim->onTouch = [](const TouchEvent&) { return true; };
  // A long text (a folder's path in it) gets a wider box, and the box grows to the text's
  // height, so the title, the text and the buttons never overlap.
  const double w = a.info.text.size() > 160 ? 900 : 640, cx = 640;
  auto edge = display::newRect(g.get(), cx, 400, w + 4, 304);
  edge->fill = {0.25, 0.85, 1.0, 0.9};
  auto box = display::newRect(g.get(), cx, 400, w, 300);
  box->fill = {0.05, 0.08, 0.19, 0.97};
  auto& tf = st().text;
  // The box may grow to the height of the content area; a text taller than the room left for
  // it (a message naming a long folder's path several times) is written smaller until it fits,
  // and as a last resort shrunk whole, so it never runs under the buttons or off the screen.
  constexpr double kMaxBoxH = 760, kChromeH = 200, kMaxTextH = kMaxBoxH - kChromeH;
  double textH = 100;
  Group* textGroup = nullptr;
  if (tf) {
    for (double size = 24;; size -= 2) {
      if (textGroup) remove(textGroup);
      Ref<Group> tg = display::newGroup(g.get());
      textGroup = tg.get();
      tf(textGroup, a.info.text, cx, 0, size, w - 60, {0.8, 0.9, 1, 1});
      double measured = 0;
      if (textGroup->numChildren()) {
        double x0, y0, x1, y1;
        textGroup->children().back()->contentBounds(x0, y0, x1, y1);
        measured = y1 - y0;
      }
      if (measured <= kMaxTextH || size <= 14) {
        if (measured > kMaxTextH) {
          const double k = kMaxTextH / measured;
          textGroup->xScale = textGroup->yScale = k;
          textGroup->x = cx * (1 - k);  // about the text's centre, not the group's origin
          measured = kMaxTextH;
        }
        textH = std::max(textH, measured);
        break;
      }
    }
  }
  const double h = std::min(kMaxBoxH, textH + kChromeH), cy = 400, top = cy - h / 2;
  edge->height = h + 4;
  box->height = h;
  if (tf) {
    tf(g.get(), a.info.title, cx, top + 45, 34, w - 60, {1, 1, 1, 1});
    textGroup->y = top + 85 + textH / 2;
  }
  const double buttonY = top + h - 55;
  size_t n = std::max<size_t>(1, a.info.buttons.size());
  double bw = std::min(260.0, (w - 40) / n - 20);
  for (size_t i = 0; i < a.info.buttons.size(); ++i) {
    double bx = cx - (n - 1) * (bw + 20) / 2 + i * (bw + 20);
    auto b = display::newRect(g.get(), bx, buttonY, bw, 64);
    b->fill = {0.12, 0.45, 0.7, 1};
    b->name = a.info.buttons[i];
    AlertId id = a.info.id;
    int index = static_cast<int>(i) + 1;
    b->onTap = [id, index](const TapEvent&) {
      close(id, index);
      return true;
    };
    if (tf) tf(g.get(), a.info.buttons[i], bx, buttonY, 26, bw - 10, {1, 1, 1, 1});
  }
}

void close(AlertId id, int index) {
  auto& v = st().alerts;
  auto it = std::find_if(v.begin(), v.end(), [id](const Alert& a) { return a.info.id == id; });
  if (it == v.end()) return;
  auto fn = std::move(it->onComplete);
  remove(it->view);
  v.erase(it);
  updateModal();
  if (fn) safeCall("alert", [&] { fn(index); });
}

}  // namespace

AlertId showAlert(const std::string& title, const std::string& text,
                  const std::vector<std::string>& buttons, std::function<void(int)> onComplete) {
  State& s = st();
  Alert a;
  a.info = {s.nextId++, title, text, buttons.empty() ? std::vector<std::string>{"OK"} : buttons};
  a.onComplete = std::move(onComplete);
  nv::log("alert", title + ": " + text);
  build(a);
  // The record must be stored before updateModal, which decides by whether the list is empty.
  s.alerts.push_back(std::move(a));
  updateModal();
  return s.alerts.back().info.id;
}

std::vector<AlertInfo> openAlerts() {
  std::vector<AlertInfo> out;
  for (auto& a : st().alerts) out.push_back(a.info);
  return out;
}

bool pressAlertButton(int index) {
  if (st().alerts.empty()) return false;
  close(st().alerts.back().info.id, index);
  return true;
}

void showRatePopup(const std::string& packageName, const std::vector<std::string>& stores) {
  std::string where;
  for (auto& s : stores) where += (where.empty() ? "" : ", ") + s;
  showAlert("Rate this game",
            "On a phone this opens the store page of " + packageName +
                (where.empty() ? "" : " (" + where + ")") + ". Thank you for playing!",
            {"OK"});
}

void requestExit() { loop::requestExit(); }

void setTextFactory(TextFactory factory) { st().text = std::move(factory); }

void installErrorAlerts() {
  setErrorHook([](const std::string& msg) { showAlert("Runtime error", msg, {"OK"}); });
}

Object* drawnAlertButton(const std::string& label) {
  const auto& layers = display::overlay()->children();
  // Walks the overlay from its last child back, and goes on to earlier groups when one has no
  // match. Only direct children are checked, which is where build puts the buttons; requiring
  // onTap leaves out objects that merely share the name.
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
    if ((*it)->kind != Kind::Group || !(*it)->isVisible) continue;
    for (Object* o : static_cast<Group*>(*it)->children())
      if (o->name == label && o->onTap) return o;
  }
  return nullptr;
}

}  // namespace nv::native
