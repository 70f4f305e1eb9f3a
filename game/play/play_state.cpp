/*
 * Keeps one heap-allocated mission state; a reset replaces it, so earlier references from ps()
 * dangle.
 */
#include "game/play/play_state.h"

namespace game::play {
namespace {
PlayState*& current() {
  static PlayState* s = new PlayState();
  return s;
}
}  // namespace

PlayState& ps() { return *current(); }

void resetPlayState() {
  delete current();
  current() = new PlayState();
}

}  // namespace game::play
