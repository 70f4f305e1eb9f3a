// Drum synthesis and the pitched voice shared by bass, pad, arpeggio and lead.
#include "voices.h"

#include <cmath>

namespace bake {

// Synthesises notes and drum hits sample by sample and adds them to a shared stereo buffer, so
// overlapping sounds mix by summation. Score names are first turned into a waveform or drum kind;
// an unknown waveform falls back to saw, while an unknown drum is reported to the caller.
// Oscillator, filter and noise state is local to a call, and randomness is derived from the seed
// argument.
Osc::Wave waveNamed(const std::string& name) {
  if (name == "square") return Osc::Wave::Square;
  if (name == "sine") return Osc::Wave::Sine;
  if (name == "tri") return Osc::Wave::Triangle;
  return Osc::Wave::Saw;
}

void renderNote(Stereo& out, size_t at, float held, float midi, float velocity,
                const VoiceParams& p, uint32_t seed) {
  size_t len = framesOf(p.env.length(held));
  int copies = std::max(1, p.unison);
  Noise rng(seed * 2654435761u + 17u);
  for (int c = 0; c < copies; ++c) {
    // Spreads the copies evenly from -1 to 1: three copies get -1, 0 and 1, so a detune of 10 puts
    // them at -10, 0 and +10 cents. A single copy is handled apart because copies - 1 would divide
    // by zero.
    float spread = copies == 1 ? 0.f : (2.f * c / (copies - 1) - 1.f);
    float cents = spread * p.detune;
    float pan = p.pan + spread * p.width;
    Osc osc;
    osc.wave = p.wave;
    // Drawing a separate start phase for each copy keeps the copies from beginning in step.
    osc.phase = 0.5f * (rng.next() + 1.f);
    Svf filter;
    filter.resonance = p.resonance;
    float hz = noteHz(midi + cents / 100.f);
    // Dividing by the square root of the count keeps loudness roughly steady as copies are added;
    // with four copies, each plays at half amplitude.
    float amp = p.gain * velocity / std::sqrt(static_cast<float>(copies));
    for (size_t i = 0; i < len; ++i) {
      float t = static_cast<float>(i) / kRate;
      float vib = 0.f;
      // Vibrato starts 0.15 s into the note and reaches full depth 0.25 s later. A depth of 20
      // cents swings the pitch by 0.2 semitone either way.
      if (p.vibrato > 0.f && t > 0.15f)
        vib = p.vibrato / 100.f * std::min(1.f, (t - 0.15f) * 4.f) * std::sin(2.f * kPi * 5.5f * t);
      float s = osc.next(hz * std::pow(2.f, vib / 12.f));
      float cut = p.cutoff + p.envCutoff * decayEnv(t, std::max(p.env.decay, 0.01f));
      s = filter.process(s, cut).low;
      // The divisor maps an input of 1 back to 1, so more drive changes the shape without raising
      // a full-scale peak.
      if (p.drive > 0.f) s = std::tanh(s * (1.f + p.drive)) / std::tanh(1.f + p.drive);
      out.add(at + i, s * amp * p.env.at(t, held), pan);
    }
  }
}

bool drumNamed(const std::string& name, Drum& out) {
  static const struct {
    const char* name;
    Drum kind;
  } table[] = {
      {"kick", Drum::Kick},    {"snare", Drum::Snare}, {"clap", Drum::Clap}, {"hat", Drum::Hat},
      {"open", Drum::OpenHat}, {"crash", Drum::Crash}, {"tom", Drum::Tom},
  };
  for (const auto& e : table)
    if (name == e.name) {
      out = e.kind;
      return true;
    }
  return false;
}

// Each kind runs its own loop with a fixed length that does not depend on the score's tempo. The
// filters keep their state between samples and must be fed in order. A ramp over the first 20 to
// 40 frames starts the hit from zero.
void renderDrum(Stereo& out, size_t at, Drum kind, float velocity, float gain, float pan,
                uint32_t seed) {
  Noise noise(seed * 747796405u + 1u);
  Svf f1, f2;
  float amp = gain * velocity;
  switch (kind) {
    case Drum::Kick: {
      float phase = 0.f;
      size_t len = framesOf(0.45f);
      for (size_t i = 0; i < len; ++i) {
        float t = static_cast<float>(i) / kRate;
        float hz = 48.f + 130.f * decayEnv(t, 0.035f);
        // The frequency changes from sample to sample, so phase is accumulated; computing it as hz
        // * t would bend the sweep.
        phase += hz / kRate;
        float body = std::sin(2.f * kPi * phase) * decayEnv(t, 0.16f);
        float click = f1.process(noise.next(), 3000.f).band * decayEnv(t, 0.004f);
        float s = std::tanh(1.6f * body) + 0.5f * click;
        float fadeIn = std::min(1.f, i / 40.f);
        out.add(at + i, s * amp * fadeIn, pan);
      }
      break;
    }
    case Drum::Snare:
    case Drum::Clap: {
      bool clap = kind == Drum::Clap;
      float phase = 0.f;
      size_t len = framesOf(clap ? 0.3f : 0.28f);
      for (size_t i = 0; i < len; ++i) {
        float t = static_cast<float>(i) / kRate;
        float n = noise.next();
        float s;
        if (clap) {
          // Three quick slaps, then a short tail.
          float slap = 0.f;
          // The slaps begin at 0, 11 and 22 ms; the test on u keeps a later one silent until its
          // time comes.
          for (int k = 0; k < 3; ++k) {
            float u = t - k * 0.011f;
            if (u >= 0.f) slap += decayEnv(u, 0.006f);
          }
          s = f1.process(n, 1400.f).band * 2.5f * (slap + decayEnv(t, 0.07f));
        } else {
          phase += (185.f + 60.f * decayEnv(t, 0.02f)) / kRate;
          float tone = std::sin(2.f * kPi * phase) * decayEnv(t, 0.05f);
          float rattle = f1.process(n, 5200.f).high * decayEnv(t, 0.085f);
          s = 0.6f * tone + 0.8f * rattle;
        }
        out.add(at + i, s * amp * std::min(1.f, i / 20.f), pan);
      }
      break;
    }
    case Drum::Hat:
    case Drum::OpenHat:
    case Drum::Crash: {
      float tau = kind == Drum::Hat ? 0.018f : kind == Drum::OpenHat ? 0.12f : 0.7f;
      float cut = kind == Drum::Crash ? 5000.f : 7500.f;
      // The length follows the decay time: about 0.11 s for the closed hat, 0.72 s for the open
      // one and 4.2 s for the crash.
      size_t len = framesOf(tau * 6.f);
      for (size_t i = 0; i < len; ++i) {
        float t = static_cast<float>(i) / kRate;
        float s = f2.process(f1.process(noise.next(), cut).high, 14000.f).low;
        out.add(at + i, s * amp * decayEnv(t, tau) * std::min(1.f, i / 30.f), pan);
      }
      break;
    }
    case Drum::Tom: {
      float phase = 0.f;
      size_t len = framesOf(0.4f);
      for (size_t i = 0; i < len; ++i) {
        float t = static_cast<float>(i) / kRate;
        // The tom uses the same accumulated phase as the kick, with its pitch settling towards 95
        // Hz.
        phase += (95.f + 70.f * decayEnv(t, 0.06f)) / kRate;
        float s = std::sin(2.f * kPi * phase) * decayEnv(t, 0.14f);
        out.add(at + i, s * amp * std::min(1.f, i / 30.f), pan);
      }
      break;
    }
  }
}

}  // namespace bake
