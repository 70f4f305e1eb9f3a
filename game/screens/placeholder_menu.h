// A stand-in main menu until the front end lands.
#pragma once
#include <memory>

#include "engine/scene/scene.h"

namespace game {
std::shared_ptr<nv::scene::Scene> makePlaceholderMenu();
}
