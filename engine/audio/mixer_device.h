// Private to audio: the SDL2_mixer side. Decodes files into Mix_Chunks and, when audible,
// mirrors plays, stops and volumes onto mixer channels (our channel n is mixer channel n-1),
// mixed with headroom and limited on the way out (limiter.h).
#pragma once
#include <memory>
#include <string>

#include "engine/audio/limiter.h"

struct Mix_Chunk;

namespace nv::audio_detail {

// The largest sound file read: the longest shipped track is under 2 MB.
inline constexpr size_t kMaxSoundBytes = 64u << 20;

class MixerDevice {
 public:
  // Opens the default device (audible), or with `silent` or when that fails, SDL's dummy
  // driver so files can still be decoded and measured. Logs what it ends up with.
  void open(bool silent, int channels);
  void close();
  bool audible() const { return audible_; }
  // True when files can be decoded (some device, real or dummy, is open).
  bool canDecode() const { return open_; }

  // Decodes a whole file, read only when it is a regular file of at most kMaxSoundBytes;
  // nullptr with *error on failure.
  Mix_Chunk* load(const std::string& path, std::string* error);
  void free(Mix_Chunk* chunk);
  // Length of one play in ms.
  double lengthMs(const Mix_Chunk* chunk) const;

  void play(int channel, Mix_Chunk* chunk, int loops);
  void halt(int channel);
  void setVolume(int channel, double volume01);
  // Pauses every mixer channel where it is, or lets them all go on; a play while paused starts
  // paused.
  void setPaused(bool paused);

 private:
  bool openWithDriver(const char* driver, std::string* error);

  std::unique_ptr<Limiter> limiter_;  // used by the mixer's thread while the device is open
  int headroom_ = 1;                  // channels go to the mixer at 1/headroom_ of their volume
  bool open_ = false;
  bool audible_ = false;
  bool paused_ = false;
  int frequency_ = 0, outChannels_ = 0, bytesPerSample_ = 0;
};

}  // namespace nv::audio_detail
