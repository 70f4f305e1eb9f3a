#include "engine/audio/limiter.h"

#include <algorithm>
#include <cmath>

namespace nv::audio_detail {
namespace {

constexpr double kFullScale = 32768;

// Where a peak of level e (above the threshold) is put: it rises with e, is tangent to the
// identity at the threshold, and stays under the ceiling however loud e gets.
double kneeOf(double e) {
  const double room = Limiter::kCeiling - Limiter::kThreshold;
  return Limiter::kThreshold + room * std::tanh((e - Limiter::kThreshold) / room);
}

double gainFor(double envelope) {
  return envelope <= Limiter::kThreshold ? 1 : kneeOf(envelope) / envelope;
}

}  // namespace

Limiter::Limiter(int sampleRate, int channels)
    : channels_(std::max(1, channels)),
      release_(std::exp(-1000.0 / (kReleaseMs * std::max(1, sampleRate)))) {}

double Limiter::gain() const { return gainFor(envelope_); }

void Limiter::process(int16_t* samples, size_t count) {
  const size_t frames = count / static_cast<size_t>(channels_);
  for (size_t f = 0; f < frames; ++f) {
    int16_t* frame = samples + f * static_cast<size_t>(channels_);
    // The channels share one gain, so the stereo picture does not move while limiting.
    double peak = 0;
    for (int c = 0; c < channels_; ++c)
      peak = std::max(peak, std::abs(double(frame[c])) * kHeadroom / kFullScale);
    envelope_ = std::max(peak, envelope_ * release_);
    const double g = gainFor(envelope_) * kHeadroom;
    for (int c = 0; c < channels_; ++c) {
      // Every |sample| is at most the envelope, and the envelope's gain keeps it under the
      // ceiling; the clamp only guards the conversion.
      const double v = std::round(frame[c] * g);
      frame[c] = static_cast<int16_t>(std::clamp(v, -32767.0, 32767.0));
    }
  }
}

}  // namespace nv::audio_detail
