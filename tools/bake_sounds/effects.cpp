// Explosions, laser shots, the boss siren and the low-armour alarm.
#include "effects.h"

#include <cmath>

namespace bake {

namespace {

float frand(Noise& n) { return 0.5f * (n.next() + 1.f); }

// Filtered noise with a falling cutoff and a low thump: the body of a blast.
// `size` stretches it in time, `bright` raises its start cutoff.
void blast(Stereo& out, size_t at, float seconds, float size, float bright, float thumpHz,
           float gain, float pan, uint32_t seed) {
  Noise n(seed);
  Svf lowL, lowR, crackle;
  float phase = 0.f;
  float slowL = 0.f, slowR = 0.f;
  size_t len = framesOf(seconds);
  for (size_t i = 0; i < len; ++i) {
    float t = static_cast<float>(i) / kRate;
    float cut = 180.f + bright * std::exp(-t / (0.12f * size));
    // Brown-ish noise for weight, white for the initial crack.
    slowL += 0.02f * (n.next() - slowL);
    slowR += 0.02f * (n.next() - slowR);
    float wl = n.next(), wr = n.next();
    float l = lowL.process(0.6f * wl + 4.f * slowL, cut).low;
    float r = lowR.process(0.6f * wr + 4.f * slowR, cut).low;
    phase += (thumpHz * (1.f + 1.5f * std::exp(-t / 0.05f))) / kRate;
    float thump = std::sin(2.f * kPi * phase) * std::exp(-t / (0.16f * size));
    float crack = 0.f;
    if (frand(n) < 0.004f * std::exp(-t / (0.25f * size))) crack = n.next() * 2.f;
    crack = crackle.process(crack, 2500.f).band;
    float env = std::min(1.f, t / 0.002f) * std::exp(-t / (0.28f * size));
    float tail = std::exp(-t / (0.6f * size));
    float sl = (l * env * 1.6f + l * tail * 0.5f + thump * 0.9f + crack) * gain;
    float sr = (r * env * 1.6f + r * tail * 0.5f + thump * 0.9f + crack) * gain;
    float a = (pan + 1.f) * 0.25f * kPi;
    if (at + i < out.frames()) {
      out.left[at + i] += std::tanh(sl) * std::cos(a) * 1.4142f;
      out.right[at + i] += std::tanh(sr) * std::sin(a) * 1.4142f;
    }
  }
}

void expl1(Stereo& out) {
  out = Stereo(framesOf(1.0f));
  blast(out, 0, 1.0f, 1.0f, 5500.f, 70.f, 1.f, 0.f, 11);
}

void expl2(Stereo& out) {
  // A double hit: a sharp crack, then a darker second burst.
  out = Stereo(framesOf(1.1f));
  blast(out, 0, 0.5f, 0.55f, 9000.f, 95.f, 0.8f, -0.15f, 23);
  blast(out, framesOf(0.07f), 1.0f, 0.9f, 2600.f, 52.f, 0.9f, 0.15f, 29);
}

void explPlayer(Stereo& out) {
  // Long, deep and wide: three overlapping bursts and a rumble.
  out = Stereo(framesOf(2.4f));
  blast(out, 0, 2.3f, 2.2f, 7000.f, 45.f, 1.f, 0.f, 37);
  blast(out, framesOf(0.12f), 1.2f, 1.2f, 4000.f, 60.f, 0.6f, -0.5f, 41);
  blast(out, framesOf(0.26f), 1.2f, 1.2f, 3500.f, 55.f, 0.6f, 0.5f, 43);
}

void warning(Stereo& out) {
  // A two-note siren sweeping up and down three times.
  const float cycle = 0.7f;
  out = Stereo(framesOf(cycle * 3.f + 0.1f));
  Osc a, b;
  a.wave = Osc::Wave::Square;
  b.wave = Osc::Wave::Saw;
  Svf f;
  f.resonance = 0.3f;
  for (size_t i = 0; i < out.frames(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float u = std::fmod(t, cycle) / cycle;
    float sweep = 0.5f - 0.5f * std::cos(2.f * kPi * u);
    float hz = 520.f + 380.f * sweep;
    float s = 0.5f * a.next(hz) + 0.4f * b.next(hz * 1.005f);
    s = f.process(s, 1800.f + 1500.f * sweep).low;
    float env = std::min(1.f, t / 0.02f) * std::min(1.f, (cycle * 3.f + 0.1f - t) / 0.08f);
    out.add(i, s * env, 0.f);
  }
}

void laser(Stereo& out) {
  // A short soft zap: sine and triangle falling in pitch, no harsh edge.
  out = Stereo(framesOf(0.15f));
  Osc s1, s2;
  s1.wave = Osc::Wave::Sine;
  s2.wave = Osc::Wave::Triangle;
  Svf f;
  for (size_t i = 0; i < out.frames(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float hz = 380.f + 1500.f * std::exp(-t / 0.03f);
    float s = 0.7f * s1.next(hz) + 0.35f * s2.next(hz * 1.5f);
    s = f.process(s, 3500.f).low;
    float env =
        std::min(1.f, t / 0.002f) * std::exp(-t / 0.04f) * std::min(1.f, (0.15f - t) / 0.02f);
    out.add(i, s * env, 0.f);
  }
}

void laser2(Stereo& out) {
  // The beam: a bright chord of detuned saws that rises, holds and fades,
  // with a sweeping filter and a quick shimmer.
  const float length = 1.0f;
  out = Stereo(framesOf(length));
  Osc osc[6];
  float cents[6] = {-12, -4, 4, 12, 0, 7};
  for (int k = 0; k < 6; ++k) {
    osc[k].wave = k < 4 ? Osc::Wave::Saw : Osc::Wave::Square;
    osc[k].phase = k * 0.17f;
  }
  Svf fl, fr;
  fl.resonance = fr.resonance = 0.45f;
  Noise n(53);
  for (size_t i = 0; i < out.frames(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float base = 220.f * (1.f + 0.5f * (1.f - std::exp(-t / 0.08f)));
    float l = 0.f, r = 0.f;
    for (int k = 0; k < 6; ++k) {
      float mult = k == 5 ? 1.5f : k == 4 ? 0.5f : 1.f;
      float s = osc[k].next(base * mult * std::pow(2.f, cents[k] / 1200.f));
      (k % 2 ? r : l) += s;
      (k % 2 ? l : r) += 0.4f * s;
    }
    float wobble = 0.5f + 0.5f * std::sin(2.f * kPi * 14.f * t);
    float cut = 900.f + 4200.f * std::exp(-t / 0.25f) + 1200.f * wobble;
    float hiss = n.next() * 0.15f * std::exp(-t / 0.05f);
    l = fl.process(l * 0.22f + hiss, cut).low;
    r = fr.process(r * 0.22f + hiss, cut).low;
    float env = std::min(1.f, t / 0.01f) * std::min(1.f, (length - t) / 0.35f);
    out.left[i] += l * env;
    out.right[i] += r * env;
  }
}

void alarm(Stereo& out) {
  // Two low, rounded pings that die away; short enough to leave a gap
  // before the next, and soft enough to repeat while the armour is low.
  out = Stereo(framesOf(0.62f));
  Osc o1, o2;
  o1.wave = Osc::Wave::Square;
  o2.wave = Osc::Wave::Sine;
  Svf f;
  for (size_t i = 0; i < out.frames(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float beep = std::fmod(t, 0.3f);
    bool on = beep < 0.26f;
    float hz = t < 0.3f ? 440.f : 370.f;
    float env = on ? std::min(1.f, beep / 0.004f) * std::exp(-beep / 0.07f) *
                         std::min(1.f, (0.26f - beep) / 0.02f)
                   : 0.f;
    float s = f.process(0.25f * o1.next(hz) + 0.8f * o2.next(hz), 1200.f).low;
    out.add(i, s * env, 0.f);
  }
}

}  // namespace

bool renderEffect(const std::string& name, Stereo& out, float& peakDb) {
  // Most effects are short bursts and peak near full scale; the siren is a
  // steady tone, as loud at -3.5 dBFS as the blasts are at -1.
  static const struct {
    const char* name;
    void (*render)(Stereo&);
    float peakDb;
  } recipes[] = {
      {"expl1", expl1, -1.f},      {"expl2", expl2, -1.f}, {"expl_player", explPlayer, -1.f},
      {"warning", warning, -3.5f}, {"laser", laser, -1.f}, {"laser2", laser2, -1.f},
      {"alarm", alarm, -1.f},
  };
  for (const auto& r : recipes)
    if (name == r.name) {
      r.render(out);
      peakDb = r.peakDb;
      return true;
    }
  return false;
}

}  // namespace bake
