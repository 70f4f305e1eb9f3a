#include "random_player.h"

#include <vector>

#include "engine/app/app.h"
#include "engine/display/display.h"
#include "engine/input/input.h"
#include "engine/native/native.h"

namespace soak {
namespace {

constexpr double kWidth = 1280, kHeight = 800;
constexpr long kPilotFrames = 180 * 60;  // three game minutes

// How much more often a control is pressed than an unlisted one: the ones that lead into a
// mission and keep it going come first, the ones that leave come last.
double weightOf(const std::string& name) {
  struct Weight {
    const char* name;
    double weight;
  };
  static const Weight kWeights[] = {
      {"play", 40}, {"go", 40},    {"respawn", 30}, {"resume", 20}, {"left", 6},
      {"right", 6}, {"upgrade", 3}, {"back", 3},     {"menu", 2},    {"menu2", 2},
      {"pause", 2}, {"about", 2},   {"freeapps", 2},
  };
  for (const Weight& w : kWeights)
    if (name == w.name) return w.weight;
  return 1;
}

bool shown(const nv::Object* o) {
  for (; o; o = o->parent())
    if (!o->isVisible || o->alpha <= 0) return false;
  return true;
}

struct Control {
  double x, y, weight;
  std::string name;
};

// Named objects on screen that take touches or taps (or sit in a group that does).
void collectControls(nv::Group* group, bool groupTakesInput, std::vector<Control>& out) {
  for (nv::Object* o : group->children()) {
    const bool takesInput = groupTakesInput || o->onTap || o->onTouch;
    if (!o->name.empty() && takesInput && shown(o)) {
      double x0, y0, x1, y1;
      o->contentBounds(x0, y0, x1, y1);
      const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
      if (cx > 0 && cx < kWidth && cy > 0 && cy < kHeight) out.push_back({cx, cy, weightOf(o->name), o->name});
    }
    if (o->kind == nv::Kind::Group) collectControls(static_cast<nv::Group*>(o), takesInput, out);
  }
}

}  // namespace

void RandomPlayer::release() {
  if (piloting_) pilot_.release();
  if (touch_.active) nv::input::injectTouch(nv::Phase::Ended, touch_.x1, touch_.y1);
  touch_.active = false;
  if (fireFrames_ > 0) nv::input::injectKey("space", "up");
  fireFrames_ = 0;
  idleFrames_ = 0;
}

void RandomPlayer::step(const std::string& scene) {
  const bool inMission = scene == "play";
  if (inMission != inMission_) {
    release();
    inMission_ = inMission;
    piloting_ = inMission && real() < 0.5;
    missionFrames_ = 0;
    piloted_ += piloting_;
  }
  // The pilot cannot leave a pause or a respawn panel it cannot pay for: random input takes over
  // a mission that runs too long.
  if (piloting_ && ++missionFrames_ > kPilotFrames) {
    pilot_.release();
    piloting_ = false;
  }
  if (piloting_ && nv::native::openAlerts().empty()) {
    if (real() < 0.0003) {
      nv::app::suspend();
      nv::app::resume();
      ++suspends_;
    }
    pilot_.step();
    return;
  }
  if (!nv::native::openAlerts().empty()) {
    answerAlert();
    return;
  }
  alertWait_ = -1;
  if (fireFrames_ > 0 && --fireFrames_ == 0) nv::input::injectKey("space", "up");
  if (touch_.active) {
    advanceTouch();
    return;
  }
  if (idleFrames_ > 0) {
    --idleFrames_;
    return;
  }
  startSomething(scene);
}

void RandomPlayer::answerAlert() {
  if (touch_.active) release();
  if (alertWait_ < 0) alertWait_ = frames(10, 90);
  if (alertWait_-- > 0) return;
  const auto alerts = nv::native::openAlerts();
  const int buttons = static_cast<int>(alerts.back().buttons.size());
  if (buttons == 0 || real() < 0.1) {
    nv::input::injectKey("back", "down");
    nv::input::injectKey("back", "up");
  } else {
    nv::native::pressAlertButton(rng_.wholeTo(buttons));
  }
  alertWait_ = -1;
}

void RandomPlayer::startSomething(const std::string& scene) {
  const bool inMission = scene == "play";
  const double r = real();
  if (r < (inMission ? 0.25 : 0.6)) {
    if (pressNamedControl()) return;
  }
  if (r < 0.7) {
    // A drag: in a mission mostly a steering finger over the left of the screen.
    touch_ = {};
    touch_.active = true;
    touch_.x0 = real() * (inMission ? kWidth * 0.6 : kWidth);
    touch_.y0 = real() * kHeight;
    touch_.x1 = real() * (inMission ? kWidth * 0.6 : kWidth);
    touch_.y1 = real() * kHeight;
    touch_.frames = inMission ? frames(30, 400) : frames(5, 60);
    nv::input::injectTouch(nv::Phase::Began, touch_.x0, touch_.y0);
    return;
  }
  if (r < 0.8) {
    // A stray tap anywhere.
    nv::input::injectTap(real() * kWidth, real() * kHeight);
    idleFrames_ = frames(5, 40);
    return;
  }
  if (r < 0.88 && inMission) {
    if (fireFrames_ == 0) nv::input::injectKey("space", "down");
    fireFrames_ = frames(60, 600);
    return;
  }
  if (r < 0.93) {
    // The back key, except on the main menu, where it closes the game.
    if (scene != "menu") {
      nv::input::injectKey("back", "down");
      nv::input::injectKey("back", "up");
      ++backKeys_;
    }
    idleFrames_ = frames(10, 60);
    return;
  }
  if (r < 0.95) {
    // The system puts the game away and brings it back; no frames run in between.
    nv::app::suspend();
    nv::app::resume();
    ++suspends_;
    idleFrames_ = frames(5, 30);
    return;
  }
  idleFrames_ = frames(10, 120);
}

bool RandomPlayer::pressNamedControl() {
  std::vector<Control> controls;
  collectControls(nv::display::overlay(), false, controls);
  collectControls(nv::display::stage(), false, controls);
  if (controls.empty()) return false;
  double total = 0;
  for (const Control& c : controls) total += c.weight;
  double pick = real() * total;
  const Control* chosen = &controls.back();
  for (const Control& c : controls) {
    if (pick < c.weight) {
      chosen = &c;
      break;
    }
    pick -= c.weight;
  }
  touch_ = {};
  touch_.active = true;
  touch_.x0 = touch_.x1 = chosen->x;
  touch_.y0 = touch_.y1 = chosen->y;
  touch_.frames = frames(2, 12);
  nv::input::injectTouch(nv::Phase::Began, chosen->x, chosen->y);
  ++presses_;
  return true;
}

void RandomPlayer::advanceTouch() {
  ++touch_.done;
  if (touch_.done >= touch_.frames) {
    nv::input::injectTouch(nv::Phase::Ended, touch_.x1, touch_.y1);
    touch_.active = false;
    idleFrames_ = frames(2, 30);
    return;
  }
  if (touch_.x0 == touch_.x1 && touch_.y0 == touch_.y1) return;
  const double t = double(touch_.done) / touch_.frames;
  nv::input::injectTouch(nv::Phase::Moved, touch_.x0 + (touch_.x1 - touch_.x0) * t,
                         touch_.y0 + (touch_.y1 - touch_.y0) * t);
}

}  // namespace soak
