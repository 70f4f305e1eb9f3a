// The game's nine sounds, loaded once at start-up, and `playSound`.
#pragma once

namespace game {

enum class Snd { Expl1, Expl2, ExplPlayer, Warning, Laser, Laser2, Music, Music2, Alarm };

// Loads the nine files from "snd/" in the table's order (music tracks as streams).
void loadSounds();
// Plays an effect once on a free channel when the record's soundsOn is set.
void playSound(Snd sound);
// Starts a track looping on a channel (music switch, start-up).
void playTrack(Snd track, int channel);

}  // namespace game
