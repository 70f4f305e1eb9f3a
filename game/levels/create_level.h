// The game's level loading: builds a mission level from its description file with the display
// and physics settings every level sets, and the game properties on its objects.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/level/level.h"
#include "game/levels/game_properties.h"

namespace game {

// Called for each object made whose record carries game properties, with them as read.
using PropertiesMade = std::function<void(nv::Object& obj, const GameProperties& properties)>;

// Builds the level `name` ("level1" ... "level15") from levels/<name>.json. On a broken or
// missing file, or game properties the play scene cannot act on (checkGameProperties), returns
// nullptr with one line naming the file and the field in *error; without `error` the line is
// logged. The display defaults and physics settings it sets stay in force afterwards.
std::unique_ptr<nv::level::Level> createLevel(const std::string& name, std::string* error = nullptr,
                                              const PropertiesMade& onProperties = {});

}  // namespace game
