// The form every committed level file keeps on top of what the game accepts: field order, the
// fixed values of asset and object records, and the game properties per enemy type.
#pragma once

#include <map>
#include <string>

#include "game/levels/check_util.h"

namespace game::levels::check {

// What the form check needs to know beyond the file itself.
struct FormOptions {
  bool isTemplate = false;                         // the template level: no "last"/"boss",
                                                   // its ship carries values of its own
  std::map<std::string, std::string> hpOverrides;  // enemy name -> full hit points it may carry
};

// Reports every way `level`, a level the game has read and accepted, departs from the form the
// committed levels keep beyond what the game refuses (exact field order and values, the
// enemy-type table, the mission head records, the ship's place). Throws when `level` is not
// one the game accepts.
void checkForm(const Json& level, const FormOptions& options, Problems& p);

// True when the flat x, y list forms a convex polygon of 8 vertices.
bool isConvexOctagon(const Json& shape);

}  // namespace game::levels::check
