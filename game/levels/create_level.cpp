// createLevel: display defaults, physics settings, the layers and objects with their game
// properties (as the check read them, handed to the caller), then the parallax set-up.
#include "game/levels/create_level.h"

#include "engine/core/log.h"
#include "engine/display/display.h"
#include "engine/physics/physics.h"
#include "game/levels/game_properties.h"

namespace game {

std::unique_ptr<nv::level::Level> createLevel(const std::string& name, std::string* error,
                                              const PropertiesMade& onProperties) {
  nv::display::setBackground(0, 0, 0);
  nv::display::setDefaultAnchor(0.5, 0.5);
  nv::display::setWireframe(false);

  nv::level::Description description;
  std::string why;
  PropertyTable properties;
  if (!nv::level::loadDescription(name, description, &why) ||
      !checkGameProperties(description, &why, &properties)) {
    // A caller that takes the message reports it itself: the fault is told in one line.
    if (error)
      *error = why;
    else
      nv::log("level", why);
    return nullptr;
  }

  nv::physics::setGravity(0, 0);
  nv::physics::setDrawMode("normal");
  nv::physics::setIterations(8, 3);

  auto level = nv::level::build(
      description, [&](nv::Object& obj, const nv::level::ObjectRecord& rec, nv::level::Layer&) {
        auto read = properties.find(&rec);
        if (onProperties && read != properties.end()) onProperties(obj, read->second);
      });
  level->parallaxEnabled = true;
  level->setUpParallax();
  return level;
}

}  // namespace game
