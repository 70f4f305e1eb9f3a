// The common form of every level file: top-level fields, asset records, the six
// layers and the object records with their game properties.
#pragma once

#include <map>
#include <string>

#include "game/levels/check_util.h"

namespace nv::levelcheck {

// What the form check needs to know beyond the file itself.
struct FormOptions {
  bool isTemplate = false;                         // the template level: no "last"/"boss",
                                                   // its ship carries values of its own
  std::map<std::string, std::string> hpOverrides;  // enemy name -> full hit points it may carry
};

// Reports every way `level` departs from the common level form.
void checkForm(const Json& level, const FormOptions& options, Problems& p);

// True when the flat x, y list forms a convex polygon of 8 vertices.
bool isConvexOctagon(const Json& shape);

}  // namespace nv::levelcheck
