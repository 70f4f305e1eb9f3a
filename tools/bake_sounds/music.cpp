// Turns sections, chords and patterns into notes and mixes them.
#include "music.h"

#include <cmath>

namespace bake {

namespace {

// Room behind the loop for notes and echoes still ringing; renderScore folds it back onto the
// start.
constexpr float kTailSeconds = 8.f;

// A bar is four beats: tempo 120 with 16 steps gives 22050 * 4 / 16 = 5512.5 frames. The fraction
// is kept here and rounded only in frameOfStep.
double stepFrames(const Score& s) { return kRate * 60.0 / s.tempo * 4.0 / s.stepsPerBar; }

int totalSteps(const Score& s) {
  int steps = 0;
  for (const auto& name : s.song) steps += s.sections.at(name).bars * s.stepsPerBar;
  return steps;
}

// Rounds from the absolute step rather than adding rounded lengths, so timing errors don't build
// up over a song.
size_t frameOfStep(const Score& s, long step) {
  return static_cast<size_t>(std::llround(step * stepFrames(s)));
}

// Pitch of chord tone `index` counting upward through octaves from a root
// placed in [low, low + 12).
int chordTone(int rootClass, const std::vector<int>& tones, int index, int low) {
  // The second + 12 and % 12 are needed because % can be negative: class 0 with low 57 gives -9,
  // then 3, so the root is 60.
  int root = low + ((rootClass - low) % 12 + 12) % 12;
  int n = static_cast<int>(tones.size());
  int octave = index / n;
  // Index 3 of a three-note chord is its first tone an octave up. A tone of 14 stays 14 semitones
  // above the root, as 2 + 12.
  return root + tones[index % n] % 12 + 12 * octave + (tones[index % n] >= 12 ? 12 : 0);
}

// Root-relative pitch offsets of the bass pattern letters.
bool bassOffset(char c, const std::vector<int>& tones, int& offset) {
  switch (c) {
    case 'R':
      offset = 0;
      return true;
    case 'O':
      offset = 12;
      return true;
    case '5':
      offset = 7;
      return true;
    case '3':
      // The third follows the chord, so minor chords get a minor third; a chord of one tone falls
      // back to 4.
      offset = tones.size() > 1 ? tones[1] : 4;
      return true;
    case '7':
      offset = 10;
      return true;
    case 'L':
      offset = -5;
      return true;  // the fifth below
    default:
      return false;
  }
}

// How many steps a pattern note lasts: itself plus the '-' that follow.
int heldSteps(const std::string& bar, size_t i) {
  // "R--." gives 3. The count stops at the end of the bar string, so a hold can't run into the
  // next bar.
  int n = 1;
  while (i + n < bar.size() && bar[i + n] == '-') ++n;
  return n;
}

// With mix 0.5 and feedback 0.4, a left sample of 1 returns as 0.5 on the right after one delay
// and 0.2 on the left after two.
void pingPongEcho(Stereo& lane, size_t delay, float feedback, float mix) {
  Stereo wet(lane.frames());
  for (size_t i = delay; i < lane.frames(); ++i) {
    // Left echoes go right and back, for a wide, moving tail.
    wet.left[i] = lane.right[i - delay] * mix + wet.right[i - delay] * feedback;
    wet.right[i] = lane.left[i - delay] * mix + wet.left[i - delay] * feedback;
  }
  // Added in a second pass, because the loop above must read the dry lane; mixing in place would
  // feed echoes back through `mix` as well.
  for (size_t i = 0; i < lane.frames(); ++i) {
    lane.left[i] += wet.left[i];
    lane.right[i] += wet.right[i];
  }
}

struct Renderer {
  const Score& score;
  Stereo master;
  std::map<std::string, Stereo> echoLanes;
  // Raised before each note or hit, so each gets its own seed while the same score still renders
  // the same.
  uint32_t seed = 1;

  Stereo& laneBuffer(const std::string& lane) {
    const LaneMix& m = mixOf(lane);
    // Lanes without delay go straight to the master. The others collect in a buffer of the same
    // length, so frame positions match when renderScore mixes them in.
    if (m.delayBeats <= 0.f) return master;
    auto it = echoLanes.find(lane);
    if (it == echoLanes.end()) it = echoLanes.emplace(lane, Stereo(master.frames())).first;
    return it->second;
  }
  const VoiceParams& voiceOf(const std::string& lane) {
    static const VoiceParams fallback;
    auto it = score.voices.find(lane);
    return it == score.voices.end() ? fallback : it->second;
  }
  const LaneMix& mixOf(const std::string& lane) {
    static const LaneMix fallback;
    auto it = score.mixes.find(lane);
    return it == score.mixes.end() ? fallback : it->second;
  }

  void note(const std::string& lane, long step, int steps, float midi, float velocity) {
    // Notes are let go after 92% of their steps, leaving a small gap before the next one.
    float held = static_cast<float>(steps * stepFrames(score) / kRate) * 0.92f;
    renderNote(laneBuffer(lane), frameOfStep(score, step), held, midi, velocity, voiceOf(lane),
               ++seed);
  }

  void section(const Section& sec, long firstStep) {
    int spb = score.stepsPerBar;
    for (int bar = 0; bar < sec.bars; ++bar) {
      long barStep = firstStep + static_cast<long>(bar) * spb;
      int rootClass;
      std::vector<int> tones;
      // Chords repeat when the section has more bars than chords, so four chords cover eight bars
      // twice. The list must not be empty.
      parseChord(sec.chords[bar % sec.chords.size()], rootClass, tones);
      if (sec.pad)
        for (size_t t = 0; t < tones.size(); ++t)
          note("pad", barStep, spb,
               chordTone(rootClass, tones, static_cast<int>(t), 55 + 12 * mixOf("pad").octave),
               1.f);
      // Each lane cycles through its own bars, independent of the chord count.
      for (const auto& [lane, bars] : sec.patterns) {
        const std::string& pattern = bars[bar % bars.size()];
        patternBar(lane, pattern, barStep, rootClass, tones);
      }
    }
    // Melody steps count from the start of the section, not of a bar, and play once per section.
    for (const auto& [lane, notes] : sec.melodies)
      for (const auto& n : notes)
        note(lane, firstStep + n.step, n.length, static_cast<float>(n.midi), 1.f);
  }

  void patternBar(const std::string& lane, const std::string& bar, long barStep, int rootClass,
                  const std::vector<int>& tones) {
    Drum drum;
    bool isDrum = drumNamed(lane, drum);
    const VoiceParams& v = voiceOf(lane);
    int octave = mixOf(lane).octave;
    for (size_t i = 0; i < bar.size(); ++i) {
      char c = bar[i];
      // A '-' was already counted by heldSteps for the note before it.
      if (c == '.' || c == '-') continue;
      long step = barStep + static_cast<long>(i);
      if (isDrum) {
        float vel = c == 'x' ? 1.f : c == 'o' ? 0.55f : 0.3f;
        renderDrum(laneBuffer(lane), frameOfStep(score, step), drum, vel, v.gain, v.pan, ++seed);
      } else if (lane.rfind("bass", 0) == 0) {
        int offset;
        // Unknown letters are skipped here, as bassOffset leaves `offset` unset for them.
        if (!bassOffset(c, tones, offset)) continue;
        // Puts the root in 33 to 44 before the octave shift; class 0 becomes 36.
        int root = 33 + ((rootClass - 33) % 12 + 12) % 12 + 12 * octave;
        note(lane, step, heldSteps(bar, i), static_cast<float>(root + offset), 1.f);
      } else if (c >= '0' && c <= '9') {
        int midi = chordTone(rootClass, tones, c - '0', 57 + 12 * octave);
        note(lane, step, heldSteps(bar, i), static_cast<float>(midi), 1.f);
      }
    }
  }
};

}  // namespace

size_t loopFrames(const Score& score) { return frameOfStep(score, totalSteps(score)); }

Stereo renderScore(const Score& score) {
  size_t loop = loopFrames(score);
  // `step` positions stay within the loop part; only ringing sound reaches the extra tail.
  Renderer r{score, Stereo(loop + framesOf(kTailSeconds)), {}};
  long step = 0;
  for (const auto& name : score.song) {
    const Section& sec = score.sections.at(name);
    r.section(sec, step);
    step += static_cast<long>(sec.bars) * score.stepsPerBar;
  }
  // Echoes run after all sections are written, so they carry across section borders and into the
  // tail.
  for (auto& [lane, buf] : r.echoLanes) {
    const LaneMix& m = r.mixOf(lane);
    size_t delay = framesOf(m.delayBeats * 60.f / score.tempo);
    pingPongEcho(buf, delay, m.feedback, m.echoMix);
    for (size_t i = 0; i < buf.frames(); ++i) {
      r.master.left[i] += buf.left[i];
      r.master.right[i] += buf.right[i];
    }
  }
  Stereo out(loop);
  // Wrapping the tail onto the start lets the end of the song ring into its beginning when looped.
  // A tail longer than the loop wraps more than once. The loop must have at least one frame for
  // the modulo.
  for (size_t i = 0; i < r.master.frames(); ++i) {
    out.left[i % loop] += r.master.left[i];
    out.right[i % loop] += r.master.right[i];
  }
  return out;
}

}  // namespace bake
