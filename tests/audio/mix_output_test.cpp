// What reaches the speakers: the game's audio played through SDL_mixer onto SDL's disk driver,
// which writes the final output to a file as a sound card would get it, in real time.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "audio/wav_file.h"
#include "engine/audio/audio.h"
#include "support/require.h"
#include "support/temp_dir.h"

namespace {

class MixOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    oldDriver_ = driver ? driver : "";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", dir.file("out.raw").c_str(), 1);
    audio.init(/*silent=*/false);
    NV_SKIP_UNLESS(!audio.isSilent(), "SDL has no disk audio driver here");
  }
  void TearDown() override {
    audio.shutdown();
    setenv("SDL_AUDIODRIVER", oldDriver_.c_str(), 1);
    unsetenv("SDL_DISKAUDIOFILE");
  }

  // Lets the device play for ms of real time, closes it and reads what it wrote.
  std::vector<int16_t> capture(int ms) {
    SDL_Delay(ms);
    audio.shutdown();
    const std::string bytes = dir.read("out.raw");
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
  }

  TempDir dir;
  nv::Audio audio;
  std::string oldDriver_;
};

int peakOf(const std::vector<int16_t>& s) {
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
  return peak;
}

// Eight loud effects at once over the music, every volume at 1: their sum is several times
// full scale, and the output must neither clip nor go quiet.
TEST_F(MixOutput, LoudEffectsOverTheMusicStayUnderFullScale) {
  writeWavTone(dir.file("music.wav"), 3000, 220, 21000);
  audio.play(audio.loadSound(dir.file("music.wav")), {.channel = 1, .loops = -1});
  for (int i = 0; i < 8; ++i) {
    const std::string name = "boom" + std::to_string(i) + ".wav";
    writeWavTone(dir.file(name), 1500, 110 + 47 * i, 28500);
    ASSERT_GT(audio.play(audio.loadSound(dir.file(name)), {.channel = 3 + i}), 0);
  }
  const std::vector<int16_t> out = capture(800);
  ASSERT_GT(out.size(), 17640u) << "the device played for a while";
  long atFullScale = 0;
  for (int16_t v : out) atFullScale += v >= 32767 || v <= -32767;
  EXPECT_EQ(atFullScale, 0) << "of " << out.size() << " samples";
  EXPECT_GT(peakOf(out), 0.9 * 32768) << "the loud moment stays loud";
}

// A mix that stays under the limiter's threshold comes out at the level the volumes give: a
// sound near full scale at volume 1 as loud as it is, and one at volume 0.75 at three quarters.
TEST_F(MixOutput, AQuietMixKeepsItsLevel) {
  writeWavTone(dir.file("loud.wav"), 3000, 220, 29000);
  writeWavTone(dir.file("soft.wav"), 3000, 220, 12000);
  audio.play(audio.loadSound(dir.file("loud.wav")), {.channel = 1, .loops = -1});
  const std::vector<int16_t> loud = capture(300);
  ASSERT_GT(loud.size(), 8820u);
  EXPECT_LE(peakOf(loud), 29000);
  EXPECT_GE(peakOf(loud), 29000 - 4);

  audio.init(/*silent=*/false);
  audio.setVolume(5, 0.75);
  audio.play(audio.loadSound(dir.file("soft.wav")), {.channel = 5, .loops = -1});
  const std::vector<int16_t> soft = capture(300);
  ASSERT_GT(soft.size(), 8820u);
  EXPECT_LE(peakOf(soft), 9000);
  EXPECT_GE(peakOf(soft), 9000 - 4);
}

}  // namespace
