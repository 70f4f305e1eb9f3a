// The front-end scene frame: press animation, back key, leaving, panels and owned objects.
#include "game/screens/frame.h"

#include <memory>

#include "game/core/globals.h"
#include "game/screens/screen_texts.h"

namespace game::screens {

bool FrontScene::onButtonTap(const nv::TapEvent& event) {
  nv::Object* target = event.target;
  if (!target) return true;
  const std::string name = target->name;
  // GO and the upgrade button act once per visit.
  if (name == "go" || name == "upgrade") target->onTap = nullptr;
  const bool small = name == "upgrade";  // rests at 0.7
  const double grown = small ? 0.9 : 1.2, rest = small ? 0.7 : 1.0;
  // The control is held strongly so it outlives both animation halves, while the scene is held
  // weakly, so the action is dropped if the scene is gone by then.
  nv::Ref<nv::Object> control(target);
  std::weak_ptr<nv::scene::Scene> self = weak_from_this();
  // The halves are chained, so the action runs about 200 ms after the tap: 100 ms growing to 1.2,
  // then 100 ms back to 1.0.
  nv::anim::to(
      control,
      {.time = kPressStepMs,
       .xScale = grown,
       .yScale = grown,
       .onComplete = [control, rest, name, self] {
         nv::anim::to(
             control,
             {.time = kPressStepMs, .xScale = rest, .yScale = rest, .onComplete = [name, self] {
                if (auto s = self.lock()) static_cast<FrontScene*>(s.get())->onButtonAction(name);
              }});
       }});
  return true;
}

bool FrontScene::onBackKey(const nv::KeyEvent& event) {
  if (event.keyName != "back" || event.phase != "up") return false;
  // The action must run before the flag is set, because leaveScene does nothing once leaving is
  // true. A repeated release during the leaving is still reported as handled.
  if (!leaving) onButtonAction("back");
  leaving = true;
  return true;
}

void FrontScene::enter() {
  listenBackKey();
  leaving = false;
}

void FrontScene::exit() {
  stopBackKey();
  nv::scene::removeAll();
}

void FrontScene::destroy() {
  for (auto& obj : owned_) nv::remove(obj);
  owned_.clear();
}

void FrontScene::listenTaps(const std::vector<nv::Ref<nv::Object>>& controls) {
  // The scene owns controls that store these handlers, so a shared pointer here would form a cycle
  // and keep the scene alive.
  std::weak_ptr<nv::scene::Scene> self = weak_from_this();
  for (auto& c : controls) {
    if (!c) continue;
    c->onTap = [self](const nv::TapEvent& e) {
      auto s = self.lock();
      return s ? static_cast<FrontScene*>(s.get())->onButtonTap(e) : false;
    };
  }
}

void FrontScene::listenBackKey() {
  // Dropping an earlier listener first keeps one per scene, even if this is called twice.
  stopBackKey();
  std::weak_ptr<nv::scene::Scene> self = weak_from_this();
  keyListener_ = nv::input::addKeyListener([self](const nv::KeyEvent& e) {
    auto s = self.lock();
    return s ? static_cast<FrontScene*>(s.get())->onBackKey(e) : false;
  });
}

void FrontScene::stopBackKey() {
  if (keyListener_) nv::input::removeListener(keyListener_);
  // Zero means no listener, which makes a second stop harmless.
  keyListener_ = 0;
}

bool FrontScene::leaveScene(const std::string& next, std::function<void()> afterChange) {
  // Read before the flag changes, so that a caller can tie one-time work to the call that began
  // the leaving.
  const bool starts = !leaving;
  if (starts) {
    movePanelsOut();
    if (usesTitleTexts()) nv::anim::timerAfter(kTextsCleanUpMs, [] { texts::cleanUp(); });
    // Timers are never cancelled: once leaving has begun, the change always happens.
    auto self = shared_from_this();
    // The strong reference keeps this scene alive until the change has been made.
    nv::anim::timerAfter(kSceneChangeMs, [self, next, afterChange] {
      nv::scene::gotoScene(next);
      if (afterChange) afterChange();
    });
  }
  leaving = true;
  return starts;
}

void FrontScene::movePanelsOut() {
  // A tap can come while the panels are still sliding in; without the cancel, two animations would
  // drive the same y.
  nv::anim::cancel(topSlide);
  nv::anim::cancel(bottomSlide);
  nv::anim::to(topPanel, {.time = kPanelsOutMs, .y = -300.0});
  nv::anim::to(bottomPanel, {.time = kPanelsOutMs, .y = g().screenBottom + 500});
}

void FrontScene::makePanels() {
  const Globals& s = g();
  topPanel = own(nv::display::newGroup());
  topPanel->x = s.centerX - 150;
  topPanel->y = -250;
  auto top = nv::display::newImage(topPanel.get(), "Images/part1.png");
  // This offset undoes the group's -150: with centerX at 400 the group sits at 250 and the image
  // at 400.
  top->x = 150;
  top->y = -100;
  top->rotation = 90;
  top->yScale = 1.6;

  bottomPanel = own(nv::display::newGroup());
  bottomPanel->x = s.centerX;
  bottomPanel->y = s.screenBottom + 400;
  auto bottom = nv::display::newImage(bottomPanel.get(), "Images/part1.png");
  bottom->rotation = 270;
  bottom->yScale = 1.6;
}

void FrontScene::slidePanelsIn(double ms) {
  // The handles are kept for movePanelsOut to cancel.
  topSlide = nv::anim::to(topPanel, {.time = ms, .y = 240.0});
  bottomSlide = nv::anim::to(bottomPanel, {.time = ms, .y = 800.0});
}

nv::Ref<nv::Image> FrontScene::addImage(nv::Group* parent, const std::string& path, double x,
                                        double y, const std::string& name) {
  auto img = own(nv::display::newImage(parent, path));
  img->x = x;
  img->y = y;
  // onButtonTap later hands this name to onButtonAction, so it must match the string tested there.
  img->name = name;
  return img;
}

void FrontScene::place(const nv::Ref<nv::Object>& text, nv::Group* panel) {
  if (nv::Object* t = text.get(); t && panel) panel->insert(t);
}

}  // namespace game::screens
