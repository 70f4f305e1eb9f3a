// WAV writer, peak levelling and the call to the MP3 encoder.
#include "output.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace bake {

// Takes a finished float mix to a compressed file in three separate steps: the samples are
// levelled in place, written as 16-bit PCM, and the WAV is passed to an external encoder.
// Levelling measures the peak twice, because the optional tanh stage changes it, and the final
// gain relies on the second reading. The steps share no state, so the caller must run them in that
// order.
void master(Stereo& s, float peakDb, float drive) {
  float peak = 1e-9f;
  for (size_t i = 0; i < s.frames(); ++i)
    peak = std::max({peak, std::fabs(s.left[i]), std::fabs(s.right[i])});
  float norm = 1.f / peak;
  float after = 1e-9f;
  for (size_t i = 0; i < s.frames(); ++i) {
    if (drive > 0.f) {
      s.left[i] = std::tanh(s.left[i] * norm * drive);
      s.right[i] = std::tanh(s.right[i] * norm * drive);
    } else {
      s.left[i] *= norm;
      s.right[i] *= norm;
    }
    after = std::max({after, std::fabs(s.left[i]), std::fabs(s.right[i])});
  }
  // For peakDb = -3 the target is 10^(-0.15), about 0.708, divided by the peak measured after
  // clipping. In a silent buffer that peak stays at its 1e-9 start value, which avoids a division
  // by zero and leaves the zeros at zero.
  float gain = std::pow(10.f, peakDb / 20.f) / after;
  for (size_t i = 0; i < s.frames(); ++i) {
    s.left[i] *= gain;
    s.right[i] *= gain;
  }
}

static void put16(std::ofstream& f, uint16_t v) { f.put(char(v & 0xff)).put(char(v >> 8)); }
static void put32(std::ofstream& f, uint32_t v) {
  put16(f, uint16_t(v & 0xffff));
  put16(f, uint16_t(v >> 16));
}

bool writeWav(const std::string& path, const Stereo& s) {
  std::ofstream f(path, std::ios::binary);
  if (!f) return false;
  uint32_t bytes = static_cast<uint32_t>(s.frames() * 4);
  f.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus the samples,
  // at 4 bytes per stereo frame.
  put32(f, 36 + bytes);
  f.write("WAVEfmt ", 8);
  put32(f, 16);
  put16(f, 1);
  put16(f, 2);
  put32(f, kRate);
  put32(f, kRate * 4);
  put16(f, 4);
  put16(f, 16);
  f.write("data", 4);
  put32(f, bytes);
  // Clamping comes before scaling, so an overshoot such as 1.2 becomes 32767 instead of wrapping
  // to a negative sample.
  auto q = [](float x) {
    return static_cast<uint16_t>(
        static_cast<int16_t>(std::lround(std::clamp(x, -1.f, 1.f) * 32767.f)));
  };
  for (size_t i = 0; i < s.frames(); ++i) {
    put16(f, q(s.left[i]));
    put16(f, q(s.right[i]));
  }
  return static_cast<bool>(f);
}

bool encodeMp3(const std::string& lame, const std::string& wav, const std::string& mp3, int kbps,
               std::string& error) {
  std::string tmp = mp3 + ".part";
  // Constant bit rate keeps the decoded length exact; lame's gapless tag
  // tells the decoder how much priming and padding to drop.
  std::string cmd = "\"" + lame + "\" --quiet --noreplaygain -q 2 --cbr -b " +
                    std::to_string(kbps) + " \"" + wav + "\" \"" + tmp + "\"";
  if (std::system(cmd.c_str()) != 0) {
    error = "lame failed: " + cmd;
    std::filesystem::remove(tmp);
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, mp3, ec);
  if (ec) {
    error = "cannot move " + tmp + " to " + mp3 + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace bake
