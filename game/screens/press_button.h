// A ready-made button: a normal and a pressed image, with a handler called when a finger that
// went down on it is lifted over it. Sliding off shows the normal image and cancels the press.
#pragma once
#include <functional>
#include <string>

#include "engine/display/display.h"

namespace game::screens {

// Makes the button as a group in parent whose images have their top-left corner at the
// group's origin; onRelease runs on each release over the button.
nv::Ref<nv::Group> newPressButton(nv::Group* parent, const std::string& normalImage,
                                  const std::string& pressedImage, std::function<void()> onRelease);

}  // namespace game::screens
