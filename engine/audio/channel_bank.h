// Private to audio: the logical state of every channel (what plays, since when, for how
// long, at what volume, fading how). Pure bookkeeping on the platform clock; no SDL here.
#pragma once
#include <array>

namespace nv::audio_detail {

constexpr int kChannelCount = 32;

struct Fade {
  bool active = false;
  double from = 0, to = 0, startMs = 0, timeMs = 0;
};

struct Channel {
  bool playing = false;
  int sound = 0;        // Sound id playing
  double lengthMs = 0;  // one play
  int loops = 0;        // extra repeats, -1 forever
  double startMs = 0;
  double volume = 1;
  Fade fade;
};

class ChannelBank {
 public:
  // Every channel idle at volume 1, the clock at 0.
  void reset();
  // Lowest idle channel (1-based), or 0 when all play.
  int lowestFree() const;
  // Starts a sound on a channel at the current time.
  void start(int channel, int sound, double lengthMs, int loops);
  void stop(int channel);
  bool isPlaying(int channel) const { return at(channel).playing; }
  double positionMs(int channel) const;
  double volume(int channel) const { return at(channel).volume; }
  void setVolume(int channel, double volume);
  void fadeTo(int channel, double target, double timeMs);
  // Moves the clock on (never back), ends finished sounds and steps fades. Returns a mask
  // of channels whose volume changed, bit (channel - 1).
  unsigned long long advance(double nowMs);
  double now() const { return nowMs_; }

 private:
  Channel& at(int channel) { return channels_[channel - 1]; }
  const Channel& at(int channel) const { return channels_[channel - 1]; }

  std::array<Channel, kChannelCount> channels_{};
  double nowMs_ = 0;
};

}  // namespace nv::audio_detail
