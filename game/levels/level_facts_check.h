// A mission's own facts (counts per segment and code, y ranges, named objects, boss,
// tiles and decorations) checked against its level file.
#pragma once

#include "game/levels/check_util.h"

namespace game::levels::check {

// Reports every fact of `facts` that `level` does not keep. The level's form is
// checked separately; this only reads what it needs and skips what is malformed.
void checkFacts(const Json& level, const Json& facts, Problems& p);

}  // namespace game::levels::check
