// Engine core: the one seeded random source of the game.
// Deterministic on every platform (own generator and mapping, no std distributions).
#pragma once
#include <cstdint>

namespace nv {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { seed_(seed); }
  void seed_(uint64_t seed);
  // A whole number from 1 to n inclusive (n >= 1).
  int wholeTo(int n);
  // A whole number from lo to hi inclusive.
  int between(int lo, int hi);
  // A real number in [0, 1).
  double real();
  uint64_t next();

 private:
  uint64_t s_[4];
};

// The game's shared source; seeded once at start-up (or by a test / --seed).
Random& rng();
void seedRandom(uint64_t seed);

}  // namespace nv
