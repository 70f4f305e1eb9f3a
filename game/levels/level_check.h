// Level file check: the common level form plus the mission's own facts, with a
// readable line for every problem. Used by the levelcheck tool and the tests.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace nv {

// Problems of the level file at `path` ("<file>: <field>: <what>"), empty when it is
// sound. Its facts are read from "facts/<name>.json" beside it. Never throws.
std::vector<std::string> checkLevelFile(const std::string& path);

// Problems of a parsed level against its parsed facts (nullptr: the form alone, with
// the template recognised by its name "szablon"). Never throws.
std::vector<std::string> checkLevel(const nlohmann::ordered_json& level,
                                    const nlohmann::ordered_json* facts);

}  // namespace nv
