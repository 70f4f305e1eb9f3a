// How numbers are written in the game's texts.
#pragma once
#include <string>

namespace game {

// At most 14 significant digits, rounded; no trailing zeros after the point and no point for a
// whole value (7000, 7070.7, 0.1 + 0.2 -> 0.3); plain digits, never an exponent. Infinities
// and NaN, which a label should never see, come out as "INF", "-INF" and "NAN".
std::string formatNumber(double value);

}  // namespace game
