// Placeholder start-up until the game core lands: a scene that exercises the engine.
#include "game/core/startup.h"

#include <cmath>

#include "engine/anim/anim.h"
#include "engine/app/app.h"
#include "engine/display/display.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"

namespace game {
namespace {
// Scene whose group holds twelve animated squares and one marker that follows touches. The group
// is built in create and removed in destroy, while the touch listener lives only from enter to
// exit.
class DemoScene : public nv::scene::Scene {
 public:
  void create() override {
    group_ = nv::display::newGroup();
    for (int i = 0; i < 12; ++i) {
      auto r = nv::display::newRect(group_.get(), 120 + i * 95, 400, 60, 60);
      // Red rises from 0.2 to 0.86 and blue falls from 1.0 to 0.34 across i = 0 to 11, so both
      // stay within 0 to 1.
      r->fill = {0.2 + 0.06 * i, 0.6, 1.0 - 0.06 * i, 1};
      nv::anim::to(r, {.time = 1500, .delay = i * 80.0, .easing = nv::anim::Easing::InOutQuad,
                       .y = 400 + 200 * std::sin(i), .rotation = 360});
    }
    finger_ = nv::display::newRect(group_.get(), 640, 400, 30, 30);
    finger_->fill = {1, 0.8, 0.2, 1};
  }
  void enter() override {
    // The lambda captures this, so exit has to remove the listener before the scene object can go
    // away.
    touch_ = nv::input::addTouchListener([this](const nv::TouchEvent& e) {
      if (finger_) {
        finger_->x = e.x;
        finger_->y = e.y;
      }
      return true;
    });
  }
  void exit() override { nv::input::removeListener(touch_); }
  void destroy() override { nv::remove(group_); }

 private:
  nv::Ref<nv::Group> group_;
  nv::Ref<nv::Rect> finger_;
  nv::input::ListenerId touch_ = 0;
};
}  // namespace

void startUp(const nv::app::RunOptions&) {
  nv::display::setBackground(0.03, 0.04, 0.1);
  // The name is defined first because gotoScene looks the scene up by it.
  nv::scene::define("menu", [] { return std::make_shared<DemoScene>(); });
  nv::scene::gotoScene("menu", nv::scene::Effect::CrossFade);
}
}  // namespace game
