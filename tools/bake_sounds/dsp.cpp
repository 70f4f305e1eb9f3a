// Oscillators, filters and envelopes of the sound baker.
#include "dsp.h"

#include <algorithm>
#include <cmath>

namespace bake {

// Samples past the end are dropped, so a caller may let a tail run over the buffer. Pan 0 gives an
// angle of pi/4 and about 0.707 on both sides.
void Stereo::add(size_t i, float s, float pan) {
  if (i >= left.size()) return;
  float a = (std::clamp(pan, -1.f, 1.f) + 1.f) * 0.25f * kPi;
  left[i] += s * std::cos(a);
  right[i] += s * std::sin(a);
}

// Xorshift generator. The state must not be zero, since the shifts and XORs would then keep it at
// zero.
float Noise::next() {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return static_cast<float>(state) / 2147483648.f - 1.f;
}

float noteHz(float midi) { return 440.f * std::pow(2.f, (midi - 69.f) / 12.f); }

// Smooths the step of a naive waveform across one sample (polyBLEP).
static float blep(float t, float dt) {
  // Just after the wrap the correction starts at -1, so a saw at phase 0 gives -1 + 1 = 0, the
  // middle of its jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.f;
  }
  if (t > 1.f - dt) {
    t = (t - 1.f) / dt;
    return t * t + t + t + 1.f;
  }
  return 0.f;
}

float Osc::next(float hz) {
  // A step of at most half a cycle lets the single subtraction below bring phase back under 1.
  float dt = std::min(hz / kRate, 0.5f);
  float out = 0.f;
  switch (wave) {
    case Wave::Sine:
      out = std::sin(2.f * kPi * phase);
      break;
    case Wave::Saw:
      out = 2.f * phase - 1.f - blep(phase, dt);
      break;
    case Wave::Square: {
      out = phase < pulseWidth ? 1.f : -1.f;
      out += blep(phase, dt);
      // Phase measured from the falling edge; that step goes down, so its correction is
      // subtracted.
      float p2 = phase - pulseWidth;
      if (p2 < 0.f) p2 += 1.f;
      out -= blep(p2, dt);
      break;
    }
    case Wave::Triangle:
      out = 1.f - 4.f * std::fabs(phase - 0.5f);
      break;
  }
  phase += dt;
  if (phase >= 1.f) phase -= 1.f;
  return out;
}

Svf::Out Svf::process(float x, float cutoffHz) {
  // Staying below half the sample rate keeps tan away from its pole.
  float fc = std::clamp(cutoffHz, 20.f, kRate * 0.45f);
  float g = std::tan(kPi * fc / kRate);
  float k = 2.f - 2.f * std::clamp(resonance, 0.f, 0.98f);
  float a1 = 1.f / (1.f + g * (g + k));
  float a2 = g * a1;
  float a3 = g * a2;
  float v3 = x - ic2;
  float v1 = a1 * ic1 + a2 * v3;
  float v2 = ic2 + a2 * ic1 + a3 * v3;
  ic1 = 2.f * v1 - ic1;
  ic2 = 2.f * v2 - ic2;
  return {v2, v1, x - k * v1 - v2};
}

float Adsr::at(float t, float held) const {
  auto gate = [&](float u) {
    if (u < attack) return u / attack;
    return sustain + (1.f - sustain) * std::exp(-(u - attack) / std::max(decay, 1e-4f));
  };
  if (t < held) return gate(t);
  // The release starts from the level reached at `held`, so a note let go during its attack
  // doesn't jump.
  return gate(held) * std::exp(-(t - held) / std::max(release, 1e-4f));
}

float decayEnv(float t, float tau) { return std::exp(-t / tau); }

}  // namespace bake
