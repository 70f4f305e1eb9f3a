// Private to audio: keeps the final mix under full scale. The mixer sums every channel at a
// quarter of its volume, so that loud moments (explosions over the music) have room instead of
// being cut flat at full scale; the limiter gives the mix its level back and, only where the
// result would come near full scale, lowers the gain smoothly (instant attack, slow release).
// Below the threshold the output is exactly the mix at full volume, so normal play is as loud
// as without it.
#pragma once
#include <cstddef>
#include <cstdint>

namespace nv::audio_detail {

class Limiter {
 public:
  // How much quieter the channels are mixed than their volume says.
  static constexpr int kHeadroom = 4;
  // Levels as fractions of full scale: the output is untouched below kThreshold and never
  // reaches kCeiling.
  static constexpr double kThreshold = 0.9;
  static constexpr double kCeiling = 0.985;
  static constexpr double kReleaseMs = 150;

  Limiter(int sampleRate, int channels);
  // Lifts the interleaved 16-bit mix by kHeadroom and limits it, in place.
  void process(int16_t* samples, size_t count);
  // The gain the loudest recent peak calls for (1 when nothing is being limited).
  double gain() const;

 private:
  int channels_;
  double release_;  // the envelope's decay per frame
  double envelope_ = 0;
};

}  // namespace nv::audio_detail
