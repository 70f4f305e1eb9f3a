// The ready-made two-image button.
#include "game/screens/press_button.h"

#include <memory>
#include <optional>

#include "engine/input/input.h"

namespace game::screens {

nv::Ref<nv::Group> newPressButton(nv::Group* parent, const std::string& normalImage,
                                  const std::string& pressedImage,
                                  std::function<void()> onRelease) {
  auto button = nv::display::newGroup(parent);
  auto normal = nv::display::newImage(button.get(), normalImage);
  auto pressed = nv::display::newImage(button.get(), pressedImage);
  for (nv::Image* img : {normal.get(), pressed.get()}) {
    img->anchorX = 0;
    img->anchorY = 0;
  }
  pressed->isVisible = false;
  nv::Group* raw = button.get();
  // The touch that went down on the button; a finger that went down elsewhere and is lifted
  // over it presses nothing.
  auto pressing = std::make_shared<std::optional<long>>();
  raw->onTouch = [raw, normal, pressed, onRelease, pressing](const nv::TouchEvent& e) {
    nv::Image* n = normal.get();
    nv::Image* p = pressed.get();
    // Without both images there is nothing to show or hit, so the touch is reported as not
    // handled.
    if (!n || !p) return false;
    // The normal image gives the touch area even while it is hidden and the pressed one shows.
    const bool over = n->containsContentPoint(e.x, e.y);
    // False while no press is under way, since an empty optional equals no id.
    const bool ours = *pressing == e.id;
    auto show = [n, p](bool down) {
      n->isVisible = !down;
      p->isVisible = down;
    };
    switch (e.phase) {
      // A second finger takes the press over: after ids 1 and 2 go down, lifting 1 is ignored and
      // only lifting 2 can call onRelease.
      case nv::Phase::Began:
        *pressing = e.id;
        nv::input::setFocus(raw, e.id);
        show(true);
        break;
      case nv::Phase::Moved:
        if (ours) show(over);
        break;
      case nv::Phase::Ended:
        if (!ours) break;
        // The press is over and the normal image is back before onRelease runs, so the handler
        // finds the button at rest.
        pressing->reset();
        show(false);
        if (over && onRelease) onRelease();
        break;
      case nv::Phase::Cancelled:
        if (!ours) break;
        pressing->reset();
        show(false);
        break;
    }
    return true;
  };
  return button;
}

}  // namespace game::screens
