// The instruments of the music tracks: drum hits and pitched voices, each
// rendered as one note into a stereo buffer at a given frame.
#pragma once

#include <string>

#include "dsp.h"

namespace bake {

// How a pitched lane sounds; set from the score's "sound" lines.
struct VoiceParams {
  Osc::Wave wave = Osc::Wave::Saw;
  float gain = 0.3f;
  float cutoff = 2000.f;  // filter cutoff at rest, Hz
  float envCutoff = 0.f;  // extra cutoff at note-on, decaying with `decay`, Hz
  float resonance = 0.2f;
  int unison = 1;       // detuned copies per note
  float detune = 0.f;   // spread of the copies, cents
  float vibrato = 0.f;  // depth in cents, after a short delay
  float drive = 0.f;    // soft-clip amount, 0 = clean
  float pan = 0.f;
  float width = 0.f;  // spread of unison copies across the stereo field
  Adsr env;
};

// Chooses a waveform by its score name ("saw", "square", "sine", "tri").
Osc::Wave waveNamed(const std::string& name);

// One pitched note of `held` seconds at MIDI pitch `midi`, added at frame `at`.
void renderNote(Stereo& out, size_t at, float held, float midi, float velocity,
                const VoiceParams& p, uint32_t seed);

// Drum kinds the scores can name.
enum class Drum { Kick, Snare, Clap, Hat, OpenHat, Crash, Tom };

// Finds a drum by its score name; returns false for an unknown name.
bool drumNamed(const std::string& name, Drum& out);

// One drum hit added at frame `at`.
void renderDrum(Stereo& out, size_t at, Drum kind, float velocity, float gain, float pan,
                uint32_t seed);

}  // namespace bake
