// The baked sounds: each decodes through SDL2_mixer, lasts about as long as
// its use allows, peaks where it should, and the music tracks loop without a
// gap or a jump where the end runs into the start.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;

// One decoded sound as left/right samples in [-1, 1].
struct Decoded {
  std::vector<float> left, right;
  double seconds() const { return static_cast<double>(left.size()) / kRate; }
};

class SoundFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_TRUE(Mix_QuerySpec(&rate, &format, &channels));
    ASSERT_EQ(rate, kRate);
    ASSERT_EQ(format, AUDIO_S16SYS);
    ASSERT_EQ(channels, 2);
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  static Decoded decode(const std::string& stem) {
    const char* d = std::getenv("NV_DATA_DIR");
    std::string path = std::string(d ? d : NV_TEST_DATA_DIR) + "/snd/" + stem + ".mp3";
    Decoded out;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    EXPECT_NE(chunk, nullptr) << path << ": " << Mix_GetError();
    if (!chunk) return out;
    const auto* s = reinterpret_cast<const Sint16*>(chunk->abuf);
    size_t frames = chunk->alen / 4;
    for (size_t i = 0; i < frames; ++i) {
      out.left.push_back(s[2 * i] / 32768.f);
      out.right.push_back(s[2 * i + 1] / 32768.f);
    }
    Mix_FreeChunk(chunk);
    return out;
  }
};

double peakDb(const Decoded& d) {
  float peak = 1e-9f;
  for (size_t i = 0; i < d.left.size(); ++i)
    peak = std::max({peak, std::fabs(d.left[i]), std::fabs(d.right[i])});
  return 20.0 * std::log10(peak);
}

struct EffectCase {
  const char* stem;
  double minSeconds, maxSeconds;
};

// Lengths follow how each effect is used: the volley zap plays three times a
// second, the alarm repeats every 2.2 s and must end well before.
const EffectCase kEffects[] = {
    {"expl1", 0.3, 1.5},  {"expl2", 0.3, 1.5},  {"expl_player", 0.8, 3.0}, {"warning", 1.0, 4.0},
    {"laser", 0.08, 0.2}, {"laser2", 0.6, 1.5}, {"alarm", 0.2, 0.99},
};

TEST_F(SoundFiles, EffectsDecodeWithFittingLengthAndLevel) {
  for (const auto& c : kEffects) {
    SCOPED_TRACE(c.stem);
    Decoded d = decode(c.stem);
    ASSERT_FALSE(d.left.empty());
    EXPECT_GE(d.seconds(), c.minSeconds);
    EXPECT_LE(d.seconds(), c.maxSeconds);
    EXPECT_LE(peakDb(d), -0.1) << "clips";
    EXPECT_GE(peakDb(d), -4.5) << "too quiet";
  }
}

// Step between the mean of the `w` samples before frame i and the `w` from
// it on, reading the track as a loop. Averaging hides the hi-hats' hiss, so a
// cut in the waveform stands out against the music's ordinary motion.
float stepAt(const std::vector<float>& x, size_t i, size_t w = 16) {
  size_t n = x.size();
  double before = 0, after = 0;
  for (size_t j = 0; j < w; ++j) {
    after += x[(i + j) % n];
    before += x[(i + n - 1 - j) % n];
  }
  return static_cast<float>(std::fabs(after - before) / w);
}

// How loud a run of samples is.
float rms(const std::vector<float>& x, size_t from, size_t count) {
  double s = 0;
  for (size_t i = from; i < from + count; ++i) s += x[i] * x[i];
  return static_cast<float>(std::sqrt(s / count));
}

TEST_F(SoundFiles, MusicTracksAreLongStereoAndLoopSeamlessly) {
  for (const char* stem : {"music", "music2"}) {
    SCOPED_TRACE(stem);
    Decoded d = decode(stem);
    ASSERT_GT(d.left.size(), 10000u);
    EXPECT_GE(d.seconds(), 60.0);
    EXPECT_LE(peakDb(d), -2.0) << "music should sit below the effects";
    EXPECT_GE(peakDb(d), -8.0);

    size_t n = d.left.size();
    size_t differ = 0;
    for (size_t i = 0; i < n; ++i) differ += std::fabs(d.left[i] - d.right[i]) > 1e-3f;
    EXPECT_GT(differ, n / 10) << "the track is not stereo";

    for (const auto* ch : {&d.left, &d.right}) {
      // The loop as the engine plays it: the end runs into the start.
      std::vector<float> steps;
      for (size_t i = 1; i < n; i += 131) steps.push_back(stepAt(*ch, i));
      std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
      float ordinary = steps[steps.size() * 99 / 100];
      EXPECT_LE(stepAt(*ch, 0), ordinary) << "the wave jumps where the loop wraps";

      // No silent gap on either side of the seam (encoder priming or padding).
      EXPECT_GT(rms(*ch, 0, 441), 0.01f);
      EXPECT_GT(rms(*ch, n - 441, 441), 0.01f);
    }
  }
}

}  // namespace
