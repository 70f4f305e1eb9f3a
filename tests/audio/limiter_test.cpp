// The limiter on the final mix: the mix comes in at a quarter of its level (the channels' headroom)
// and goes out at its full level where that stays under the threshold, and under full scale
// however loud the channels add up.
#include "engine/audio/limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using nv::audio_detail::Limiter;

constexpr int kRate = 44100;
constexpr double kFullScale = 32768;

// An interleaved stereo sine of `ms` at `amplitude` (as the mixer hands it over).
std::vector<int16_t> sine(double ms, double amplitude, double hz = 330) {
  std::vector<int16_t> out;
  const int frames = static_cast<int>(kRate * ms / 1000);
  for (int i = 0; i < frames; ++i) {
    const auto v =
        static_cast<int16_t>(std::lround(amplitude * std::sin(2 * M_PI * hz * i / kRate)));
    out.push_back(v);
    out.push_back(static_cast<int16_t>(-v / 2));
  }
  return out;
}

// Runs the limiter over the samples in the mixer's buffer size.
std::vector<int16_t> limited(Limiter& limiter, std::vector<int16_t> mix) {
  for (size_t at = 0; at < mix.size(); at += 2048)
    limiter.process(mix.data() + at, std::min<size_t>(2048, mix.size() - at));
  return mix;
}

TEST(Limiter, AMixUnderTheThresholdComesOutAtItsFullLevelUnchanged) {
  Limiter limiter(kRate, 2);
  const double quarterOfThreshold = Limiter::kThreshold * kFullScale / Limiter::kHeadroom;
  for (double amplitude : {30.0, 1000.0, quarterOfThreshold - 2}) {
    SCOPED_TRACE(amplitude);
    const std::vector<int16_t> mix = sine(500, amplitude);
    const std::vector<int16_t> out = limited(limiter, mix);
    for (size_t i = 0; i < mix.size(); ++i)
      ASSERT_EQ(out[i], mix[i] * Limiter::kHeadroom) << "sample " << i;
    EXPECT_EQ(limiter.gain(), 1);
  }
}

TEST(Limiter, LoudMixesStayUnderFullScaleAndStayLoud) {
  struct Case {
    const char* what;
    double amplitude;  // of the mix as it comes in, at a quarter of its level
    bool square;
  };
  const Case cases[] = {
      {"just over the threshold", 0.95 * kFullScale / 4, false},
      {"twice full scale", 2 * kFullScale / 4, false},
      {"the loudest the mixer can hand over", 32767, false},
      {"a square wave at the loudest", 32767, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Limiter limiter(kRate, 2);
    std::vector<int16_t> mix = sine(1000, c.amplitude);
    if (c.square)
      for (int16_t& s : mix) s = s > 0 ? 32767 : s < 0 ? -32767 : 0;
    const std::vector<int16_t> out = limited(limiter, mix);
    int peak = 0;
    for (size_t i = 0; i < mix.size(); ++i) {
      peak = std::max(peak, std::abs(int(out[i])));
      ASSERT_TRUE((out[i] > 0) == (mix[i] > 0) && (out[i] < 0) == (mix[i] < 0)) << "sample " << i;
    }
    EXPECT_LT(peak, Limiter::kCeiling * kFullScale) << "no sample near full scale";
    EXPECT_GT(peak, Limiter::kThreshold * kFullScale) << "still loud";
    EXPECT_LT(limiter.gain(), 1);
  }
}

TEST(Limiter, TheGainComesBackAfterALoudMoment) {
  Limiter limiter(kRate, 2);
  limited(limiter, sine(300, 32767));
  ASSERT_LT(limiter.gain(), 0.5);
  // Soon after, a quiet mix is still held down a little; a second later it is untouched.
  const std::vector<int16_t> quiet = sine(1500, 1000);
  const std::vector<int16_t> out = limited(limiter, quiet);
  EXPECT_LT(std::abs(int(out[20])), std::abs(quiet[20] * Limiter::kHeadroom));
  const size_t settled = quiet.size() - 2 * kRate / 2;  // the last half second
  for (size_t i = settled; i < quiet.size(); ++i)
    ASSERT_EQ(out[i], quiet[i] * Limiter::kHeadroom) << "sample " << i;
  EXPECT_EQ(limiter.gain(), 1);
}

}  // namespace
