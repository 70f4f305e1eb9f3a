// Writes a short 16-bit stereo 44.1 kHz WAV tone, so audio tests need no sound assets.
#pragma once
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// Builds the whole sine in memory first, because the header written ahead of the samples needs
// their byte count.
inline void writeWavTone(const std::string& path, int lengthMs, double hz = 440,
                         double amplitude = 8000) {
  const int rate = 44100, channels = 2;
  // The product must fit an int, so lengthMs may be at most 48695; 300 ms gives 13230 frames.
  const int frames = rate * lengthMs / 1000;
  std::vector<int16_t> samples;
  samples.reserve(static_cast<size_t>(frames) * channels);
  for (int i = 0; i < frames; ++i) {
    auto v = static_cast<int16_t>(std::lround(amplitude * std::sin(2 * M_PI * hz * i / rate)));
    samples.push_back(v);
    samples.push_back(v);
  }
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::ofstream out(path, std::ios::binary);
  // Bytes go out in host order, which matches WAV's little-endian fields on little-endian
  // machines.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  // Bytes after this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data header, then the
  // samples.
  u32(36 + dataBytes);
  out << "WAVEfmt ";
  u32(16);
  u16(1);
  u16(channels);
  u32(rate);
  u32(rate * channels * 2);
  u16(channels * 2);
  u16(16);
  out << "data";
  u32(dataBytes);
  out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}
