// Placeholder sounds until the audio facility lands.
#include "game/core/sounds.h"

namespace game {
void loadSounds() {}
void playSound(Snd) {}
void playTrack(Snd, int) {}
}  // namespace game
