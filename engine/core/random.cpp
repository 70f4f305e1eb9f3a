/*
 * Produces a repeatable number sequence from four state words, which splitmix fills from a single
 * seed. The ranged and real draws each consume one step of next(), except that a range with only
 * one possible result returns without a draw. An added or dropped draw on the shared source
 * therefore shifts all the results after it.
 */
#include "engine/core/random.h"

namespace nv {
namespace {
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::seed_(uint64_t seed) {
  for (auto& s : s_) s = splitmix(seed);
}

// xoshiro256**
uint64_t Random::next() {
  const uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

int Random::wholeTo(int n) {
  if (n <= 1) return 1;
  return 1 + static_cast<int>(next() % static_cast<uint64_t>(n));
}

int Random::between(int lo, int hi) {
  if (hi <= lo) return lo;
  // For 3 to 7, wholeTo(5) gives 1 to 5, and adding lo - 1 = 2 moves that to 3 to 7.
  return lo - 1 + wholeTo(hi - lo + 1);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result
// stays below 1.
double Random::real() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

Random& rng() {
  static Random r(20261226);
  return r;
}

void seedRandom(uint64_t seed) { rng().seed_(seed); }

}  // namespace nv
