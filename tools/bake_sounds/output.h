// Mastering and output: level the samples, write a WAV, encode it to MP3.
#pragma once

#include <string>

#include "dsp.h"

namespace bake {

// Gentle soft clip, then scales so the highest peak sits at `peakDb` dBFS.
void master(Stereo& s, float peakDb, float drive);

// Writes 16-bit stereo PCM at kRate; false on an I/O error.
bool writeWav(const std::string& path, const Stereo& s);

// Encodes `wav` to `mp3` with the lame command line at `lame`; writes to a
// temporary name first so a failed run never leaves a half file behind.
bool encodeMp3(const std::string& lame, const std::string& wav, const std::string& mp3, int kbps,
               std::string& error);

}  // namespace bake
