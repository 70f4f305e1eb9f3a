// Enemy types: the one table that binds an enemy's code to its image, placed size,
// full hit points and the state properties its behaviour keeps.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game::levels {

// One enemy type: everything a level object of this code must carry.
struct EnemyType {
  int code;                                                // `shooting` value, 101..115
  std::string asset;                                       // asset key of its image
  int width;                                               // placed width (scale 1)
  int height;                                              // placed height (scale 1)
  std::string cHP;                                         // full hit points, as text
  std::vector<std::pair<std::string, std::string>> state;  // state properties and start values
};

// All fifteen enemy types in code order.
const std::vector<EnemyType>& enemyTypes();

// The type of a code, or nullptr for a code no enemy type has.
const EnemyType* findEnemyType(int code);

// The number a code's text writes: exactly three digits ("101" is 101); -1 for any other text
// ("", "1O1", "+101", "0101"), which no table holds.
int readCode(std::string_view text);

}  // namespace game::levels
