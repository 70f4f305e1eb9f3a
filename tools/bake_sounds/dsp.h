// Building blocks of the sound baker: oscillators, filters, envelopes, noise
// and a stereo buffer. Everything works on float samples at one fixed rate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bake {

// Output sample rate of every baked sound, in Hz.
constexpr int kRate = 44100;
constexpr float kPi = 3.14159265358979f;

// Two channels of float samples, nominally in [-1, 1].
struct Stereo {
  std::vector<float> left, right;
  explicit Stereo(size_t frames = 0) : left(frames, 0.f), right(frames, 0.f) {}
  size_t frames() const { return left.size(); }
  // Adds a mono sample at frame i with an equal-power pan (-1 left .. +1 right).
  void add(size_t i, float s, float pan = 0.f);
};

// Deterministic noise source, so every bake gives the same file.
struct Noise {
  uint32_t state;
  explicit Noise(uint32_t seed = 0x9e3779b9u) : state(seed) {}
  // White noise in [-1, 1).
  float next();
};

// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
float noteHz(float midi);

// Band-limited oscillator (polyBLEP saw and square, plain sine and triangle).
struct Osc {
  enum class Wave { Sine, Saw, Square, Triangle };
  Wave wave = Wave::Saw;
  float phase = 0.f;  // 0..1
  float pulseWidth = 0.5f;
  // Next sample at the given frequency in Hz.
  float next(float hz);
};

// Zero-delay-feedback state-variable filter; cutoff may change every sample.
struct Svf {
  float ic1 = 0.f, ic2 = 0.f;
  float resonance = 0.2f;  // 0 = none, toward 1 = ringing
  struct Out {
    float low, band, high;
  };
  // Filters one sample with the given cutoff in Hz.
  Out process(float x, float cutoffHz);
};

// Linear-attack, exponential-decay, sustain, exponential-release envelope.
struct Adsr {
  float attack = 0.005f, decay = 0.1f, sustain = 1.f, release = 0.05f;  // seconds / level
  // Level at time t seconds after note-on for a note held `held` seconds.
  float at(float t, float held) const;
  // How long after note-on the envelope is silent, in seconds.
  float length(float held) const { return held + release * 6.f; }
};

// Exponential decay from 1 with the given time constant, t in seconds.
float decayEnv(float t, float tau);

// Frames in the given number of seconds.
inline size_t framesOf(float seconds) { return static_cast<size_t>(seconds * kRate + 0.5f); }

}  // namespace bake
