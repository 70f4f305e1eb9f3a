// bake_sounds: synthesises one of the game's sounds and writes it as MP3.
//   bake_sounds <stem> <out.mp3> <lame> [score]
// With a score the stem is a music track rendered as a seamless loop;
// without one it is a sound effect from the built-in recipes.
#include <cstdio>
#include <filesystem>

#include "effects.h"
#include "music.h"
#include "output.h"

using namespace bake;

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: bake_sounds <stem> <out.mp3> <lame> [score]\n");
    return 2;
  }
  std::string stem = argv[1], out = argv[2], lame = argv[3];
  Stereo sound;
  int kbps = 160;
  if (argc == 5) {
    Score score;
    std::string error;
    if (!loadScore(argv[4], score, error)) {
      std::fprintf(stderr, "bake_sounds: %s\n", error.c_str());
      return 1;
    }
    sound = renderScore(score);
    master(sound, score.peakDb, 1.2f);
    kbps = 192;
  } else {
    float peakDb = -1.f;
    if (!renderEffect(stem, sound, peakDb)) {
      std::fprintf(stderr, "bake_sounds: no sound effect named '%s'\n", stem.c_str());
      return 1;
    }
    master(sound, peakDb, 0.f);
  }
  std::string wav = out + ".wav";
  if (!writeWav(wav, sound)) {
    std::fprintf(stderr, "bake_sounds: cannot write %s\n", wav.c_str());
    return 1;
  }
  std::string error;
  bool ok = encodeMp3(lame, wav, out, kbps, error);
  std::filesystem::remove(wav);
  if (!ok) {
    std::fprintf(stderr, "bake_sounds: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
