// The game's nine sounds, loaded once at start-up, `playSound`, and the audio facility.
#pragma once
#include "engine/audio/audio.h"

namespace game {

enum class Snd { Expl1, Expl2, ExplPlayer, Warning, Laser, Laser2, Music, Music2, Alarm };

// The one audio facility of the run (channels 1 and 2 carry the two music tracks).
nv::Audio& audio();
// Opens the audio device (silent when asked or when none opens) and hooks its per-frame update
// and the pause of every channel while the app is suspended.
void startAudio(bool silent);
// Loads the nine files from "snd/" in the table's order.
void loadSounds();
nv::Sound soundOf(Snd sound);
// The lowest channel an effect may take; the ones below carry the music.
constexpr int kFirstEffectChannel = 3;
// Plays an effect once on the lowest free effect channel when the record's soundsOn is set.
void playSound(Snd sound);
// Starts a track looping without end on a channel (start-up, the music switch).
void playTrack(Snd track, int channel);

}  // namespace game
