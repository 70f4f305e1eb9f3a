// Level file check: the game's own load and check of a level (the line it refuses the level
// with), then the form every committed level keeps and the mission's own facts, with a readable
// line for every problem. Used by the levelcheck tool and the tests.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game::levels {

// Problems of the level file at `path` ("<file>: <field>: <what>"), empty when it is
// sound. A file the game refuses gives the game's one line. Its facts are read from
// "facts/<name>.json" beside it. Never throws.
std::vector<std::string> checkLevelFile(const std::string& path);

// Problems of a parsed level against its parsed facts (nullptr: the form alone, with
// the template recognised by its name "szablon"); a level the game refuses gives the game's
// one line, naming the file "level". Never throws.
std::vector<std::string> checkLevel(const nlohmann::ordered_json& level,
                                    const nlohmann::ordered_json* facts);

}  // namespace game::levels
