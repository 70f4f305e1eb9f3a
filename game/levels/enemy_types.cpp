// Enemy-type table data. The level generator (tools/levelgen/enemy_types.py) reads these rows
// too, so they stay plain literals: numbers, quoted text without escapes, braces.
#include "game/levels/enemy_types.h"

namespace game::levels {

// The table is built on the first call and lives until the program ends, so references and the
// pointers from findEnemyType stay valid.
const std::vector<EnemyType>& enemyTypes() {
  static const std::vector<EnemyType> table = {
      {101, "enemy1_png", 128, 169, "60", {}},
      {102, "enemy1c_png", 176, 186, "40", {}},
      {103, "enemy2a_png", 145, 170, "80", {}},
      {104, "enemy3_png", 300, 309, "90", {}},
      {105, "enemy_png", 180, 180, "220", {{"changer", "1"}, {"rot", "0"}}},
      {106, "Blackship (11)_png", 170, 83, "30", {{"launched", "0"}}},
      {107, "enemy (2)_png", 230, 158, "180", {}},
      {108, "enemy (3)_png", 139, 200, "150", {}},
      {109, "enemy1b_png", 100, 94, "20", {{"launched", "0"}}},
      {110, "enemy (4)_png", 132, 190, "100", {}},
      {111, "enemy (5)_png", 387, 300, "550", {{"trig", "0"}}},
      {112, "enemy22_png", 232, 300, "340", {{"positioned", "0"}, {"trig", "0"}}},
      {113, "enemy21_png", 156, 156, "110", {{"positioned", "0"}, {"trig", "0"}}},
      {114, "enemy11_png", 350, 296, "300", {}},
      {115, "enemy (7)_png", 254, 217, "600", {}},
  };
  return table;
}

// A plain scan, so it does not depend on the row order, and the first row would win if a code
// appeared twice. The -1 of readCode matches no row and gives nullptr.
const EnemyType* findEnemyType(int code) {
  for (const EnemyType& t : enemyTypes())
    if (t.code == code) return &t;
  return nullptr;
}

int readCode(std::string_view text) {
  // Fixing the length also rules out overflow, as the largest result is 999.
  if (text.size() != 3) return -1;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    // "105" builds up as 1, 10, 105.
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace game::levels
