#include "random_player.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <vector>

#include "engine/app/app.h"
#include "engine/display/display.h"
#include "engine/input/input.h"
#include "engine/level/level.h"
#include "engine/native/native.h"
#include "game/play/play_state.h"

namespace soak {
namespace {

constexpr double kWidth = 1280, kHeight = 800;
constexpr long kPilotFrames = 180 * 60;         // three game minutes
constexpr long kMaxMissionFrames = 360 * 60;    // then the mission is quit, whatever the plan
constexpr long kWaitForFlightFrames = 20 * 60;  // how long leaving waits for something in flight

// How much more often a control is pressed than an unlisted one: the ones that lead into a
// mission and keep it going come first, the ones that leave come last.
double weightOf(const std::string& name) {
  struct Weight {
    const char* name;
    double weight;
  };
  static const Weight kWeights[] = {
      {"play", 40}, {"go", 40},     {"respawn", 30}, {"resume", 20}, {"left", 6},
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
      if (cx > 0 && cx < kWidth && cy > 0 && cy < kHeight)
        out.push_back({cx, cy, weightOf(o->name), o->name});
    }
    if (o->kind == nv::Kind::Group) collectControls(static_cast<nv::Group*>(o), takesInput, out);
  }
}

// Controls that would end part of the round for good if pressed too early: the main menu's
// rating button answers the rating for the record, after which the rating request never comes,
// so it is left alone until the request has been seen. Named presses skip them, and stray taps
// and drags never start or end on them, so what the soak covers does not hang on its seed.
bool offLimits(const std::string& name, const Tour& tour) {
  return name == "rate" && !tour.hasEntered("ratemenu");
}

// True when (x, y) lies on an off-limits control that takes taps or touches.
bool onOffLimits(nv::Group* group, double x, double y, const Tour& tour) {
  constexpr double kMargin = 8;
  for (nv::Object* o : group->children()) {
    if ((o->onTap || o->onTouch) && offLimits(o->name, tour)) {
      double x0, y0, x1, y1;
      o->contentBounds(x0, y0, x1, y1);
      if (x >= x0 - kMargin && x <= x1 + kMargin && y >= y0 - kMargin && y <= y1 + kMargin)
        return true;
    }
    if (o->kind == nv::Kind::Group && onOffLimits(static_cast<nv::Group*>(o), x, y, tour))
      return true;
  }
  return false;
}
bool onOffLimits(double x, double y, const Tour& tour) {
  return onOffLimits(nv::display::overlay(), x, y, tour) ||
         onOffLimits(nv::display::stage(), x, y, tour);
}

bool centreOf(const nv::Object* o, double& x, double& y) {
  double x0, y0, x1, y1;
  o->contentBounds(x0, y0, x1, y1);
  x = (x0 + x1) / 2;
  y = (y0 + y1) / 2;
  return x > 0 && x < kWidth && y > 0 && y < kHeight;
}

// What is in flight on the stage among the things that must not outlive a mission: beams,
// rockets and pickups (e.g. "gem, redlaser"), or "".
std::string inFlight() {
  std::set<std::string> seen;
  std::function<void(nv::Group*)> walk = [&](nv::Group* g) {
    for (nv::Object* o : g->children()) {
      const std::string& n = o->name;
      if ((n == "redlaser" && o->alpha > 0.05) || n == "biglaser" || n == "playerRocket" ||
          n == "gem")
        seen.insert(n);
      if (o->kind == nv::Kind::Group) walk(static_cast<nv::Group*>(o));
    }
  };
  walk(nv::display::stage());
  std::string out;
  for (const std::string& n : seen) out += (out.empty() ? "" : ", ") + n;
  return out;
}

}  // namespace

void RandomPlayer::release() {
  if (piloting_) pilot_.release();
  if (touch_.active) nv::input::injectTouch(nv::Phase::Ended, touch_.x1, touch_.y1);
  touch_.active = false;
  if (fireFrames_ > 0) nv::input::injectKey("space", "up");
  fireFrames_ = 0;
  idleFrames_ = 0;
  if (ramming_) nv::input::injectTouch(nv::Phase::Ended, 0, 0, 2);
  ramming_ = false;
}

void RandomPlayer::step(const std::string& scene) {
  const bool inMission = scene == "play";
  if (inMission != inMission_) {
    if (inMission_) finishMission();
    release();
    inMission_ = inMission;
    piloting_ = inMission && real() < 0.5;
    missionFrames_ = 0;
    piloted_ += piloting_;
    if (inMission) {
      plan_ = tour_.plannedExit();
      if (plan_ == Exit::Complete || plan_ == Exit::PauseQuit) piloting_ = true;
      leaveAt_ = frames(20 * 60, 90 * 60);
      waited_ = panelFrames_ = pausedFrames_ = 0;
      left_ = false;
      inFlightWhenLeft_.clear();
    }
  }
  if (inMission) {
    missionStep();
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

void RandomPlayer::finishMission() {
  const game::play::PlayState& s = game::play::ps();
  Exit how = leftBy_;
  if (!left_) {
    // Completed: the boss destroyed and the ship flown off. Random presses may also have quit.
    if (!(s.shipAlive && !s.bossAlive)) {
      std::printf("[%8.1f s] mission left by random input\n", nv::app::getTimer() / 1000);
      tour_.missionLeftOtherwise();
      return;
    }
    how = Exit::Complete;
  }
  tour_.missionLeft(how, inFlightWhenLeft_);
  std::printf("[%8.1f s] mission %s%s%s\n", nv::app::getTimer() / 1000, exitName(how),
              inFlightWhenLeft_.empty() ? "" : " with in flight: ", inFlightWhenLeft_.c_str());
}

void RandomPlayer::missionStep() {
  const game::play::PlayState& s = game::play::ps();
  ++missionFrames_;
  if (!nv::native::openAlerts().empty()) {
    if (piloting_) pilot_.release();
    answerAlert();
    return;
  }
  alertWait_ = -1;
  if (touch_.active) {
    advanceTouch();
    return;
  }
  if (left_ || s.missionOver) {
    release();
    return;
  }
  if (real() < 0.0003) {
    nv::app::suspend();
    nv::app::resume();
    ++suspends_;
  }
  const Exit plan = missionFrames_ > kMaxMissionFrames ? Exit::PauseQuit : plan_;
  const bool leaving = plan != Exit::Complete && missionFrames_ >= leaveAt_;

  if (s.respawnShown) {
    // Under the respawn panel: leave by its button or the back key, or (when completing, or
    // quitting later through the pause panel) buy the respawn and fly on, giving up when the
    // diamonds do not pay for it.
    if (++panelFrames_ < 60) return;
    if ((plan == Exit::Complete || plan == Exit::PauseQuit) && panelFrames_ < 300) {
      if (!piloting_) piloting_ = true;
      pilot_.step();
      return;
    }
    release();
    inFlightWhenLeft_ = inFlight();
    left_ = true;
    if (plan == Exit::BackKey) {
      leftBy_ = Exit::BackKey;
      nv::input::injectKey("back", "down");
      nv::input::injectKey("back", "up");
      ++backKeys_;
    } else {
      leftBy_ = Exit::Fail;
      if (!tapNamedControl("menu2")) left_ = false;
    }
    return;
  }
  panelFrames_ = 0;

  if (!leaving) {
    if (piloting_ && missionFrames_ > kPilotFrames) {
      // The pilot cannot leave a pause panel: random input takes over a mission that runs long.
      pilot_.release();
      piloting_ = false;
    }
    if (piloting_) {
      pilot_.step();
      return;
    }
    if (fireFrames_ > 0 && --fireFrames_ == 0) nv::input::injectKey("space", "up");
    if (idleFrames_ > 0) {
      --idleFrames_;
      return;
    }
    startSomething("play");
    return;
  }

  // Time to leave: first wait a little for something in flight, flying on meanwhile.
  const std::string flying = inFlight();
  if (flying.empty() && ++waited_ < kWaitForFlightFrames && !s.gamePaused) {
    if (piloting_) pilot_.step();
    return;
  }
  if (plan == Exit::PauseQuit) {
    if (!s.gamePaused) {
      release();
      tapNamedControl("pause");
      return;
    }
    if (++pausedFrames_ < 50) return;  // the panel slides in
    inFlightWhenLeft_ = inFlight();
    leftBy_ = Exit::PauseQuit;
    left_ = tapNamedControl("menu");
    return;
  }
  // Failing: the ship is flown into the nearest enemy until it is lost.
  if (s.gamePaused) {
    tapNamedControl("resume");
    return;
  }
  if (piloting_) pilot_.release();
  piloting_ = false;
  flyIntoNearestEnemy();
}

void RandomPlayer::flyIntoNearestEnemy() {
  const game::play::PlayState& s = game::play::ps();
  if (!s.shipObject || !s.currentLevel) return;
  double sx, sy;
  centreOf(s.shipObject.get(), sx, sy);
  double best = 1e18, tx = sx, ty = sy;
  for (const auto& layer : s.currentLevel->layers) {
    if (layer.name != "enemies" && layer.name != "rocks") continue;
    for (const auto& ref : layer.objects) {
      const nv::Object* e = ref.get();
      double ex, ey;
      if (!e || !centreOf(e, ex, ey)) continue;
      const double d = (ex - sx) * (ex - sx) + (ey - sy) * (ey - sy);
      if (d < best) {
        best = d;
        tx = ex;
        ty = ey;
      }
    }
  }
  // The ship flies to half its width right of the finger.
  const double fx = std::max(1.0, tx - s.shipObject->width / 2);
  nv::input::injectTouch(ramming_ ? nv::Phase::Moved : nv::Phase::Began, fx, ty, 2);
  ramming_ = true;
}

void RandomPlayer::answerAlert() {
  if (touch_.active) release();
  if (alertWait_ < 0) alertWait_ = frames(10, 90);
  if (alertWait_-- > 0) return;
  const auto alerts = nv::native::openAlerts();
  if (tappedAlert_ && alerts.back().id == tappedAlert_) {
    // The last tap landed on this alert's button as drawn, and the alert is still open.
    unanswered_.push_back("\"" + alerts.back().title + "\" stayed open after a tap on its button " +
                          tappedLabel_);
  }
  tappedAlert_ = 0;
  const auto& buttons = alerts.back().buttons;
  nv::Object* button =
      buttons.empty()
          ? nullptr
          : nv::native::drawnAlertButton(buttons[rng_.wholeTo(int(buttons.size())) - 1]);
  double x, y;
  if (!button || real() < 0.1 || !centreOf(button, x, y)) {
    nv::input::injectKey("back", "down");
    nv::input::injectKey("back", "up");
  } else {
    // A tap on the button as the alert drew it.
    nv::input::injectTap(x, y);
    tappedAlert_ = alerts.back().id;
    tappedLabel_ = button->name;
  }
  alertWait_ = -1;
}

void RandomPlayer::startSomething(const std::string& scene) {
  const bool inMission = scene == "play";
  const double r = real();
  if (r < (inMission ? 0.25 : 0.6)) {
    const std::string wanted = inMission || real() < 0.3 ? "" : tour_.frontEndControl(scene);
    if (pressNamedControl(wanted)) return;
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
    if (onOffLimits(touch_.x0, touch_.y0, tour_) || onOffLimits(touch_.x1, touch_.y1, tour_)) {
      touch_.active = false;
      idleFrames_ = frames(5, 40);
      return;
    }
    nv::input::injectTouch(nv::Phase::Began, touch_.x0, touch_.y0);
    return;
  }
  if (r < 0.8) {
    // A stray tap anywhere (but on a control that is off limits).
    const double x = real() * kWidth, y = real() * kHeight;
    if (!onOffLimits(x, y, tour_)) nv::input::injectTap(x, y);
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

bool RandomPlayer::pressNamedControl(const std::string& wanted) {
  std::vector<Control> controls;
  collectControls(nv::display::overlay(), false, controls);
  collectControls(nv::display::stage(), false, controls);
  std::erase_if(controls, [this](const Control& c) { return offLimits(c.name, tour_); });
  if (!wanted.empty()) {
    // Only that control, when it is on screen.
    std::vector<Control> only;
    for (const Control& c : controls)
      if (c.name == wanted) only.push_back(c);
    if (only.empty()) return false;
    controls = only;
  }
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

bool RandomPlayer::tapNamedControl(const std::string& name) {
  std::vector<Control> controls;
  collectControls(nv::display::stage(), false, controls);
  for (const Control& c : controls) {
    if (c.name != name) continue;
    nv::input::injectTap(c.x, c.y);
    ++presses_;
    idleFrames_ = 0;
    return true;
  }
  return false;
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
