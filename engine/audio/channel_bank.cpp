// Channel bookkeeping: sound ends and linear volume fades on the platform clock.
#include "engine/audio/channel_bank.h"

#include <algorithm>
#include <cmath>

namespace nv::audio_detail {
namespace {
// Keeps each channel's playback and volume state in memory, timed by one clock that advance moves
// forward and reset returns to 0. start and fadeTo stamp the current clock value, and advance
// compares it with those stamps to end finite sounds and interpolate volumes. Playing and fading
// are independent, so a fade carries on through a stop or a new start. Channel numbers are 1-based
// and unchecked, so callers must pass 1..kChannelCount.
double clamp01(double v) { return std::isnan(v) ? 0 : std::clamp(v, 0.0, 1.0); }
}  // namespace

void ChannelBank::reset() {
  channels_ = {};
  nowMs_ = 0;
}

int ChannelBank::lowestFree() const {
  for (int c = 1; c <= kChannelCount; ++c)
    if (!at(c).playing) return c;
  return 0;
}

void ChannelBank::start(int channel, int sound, double lengthMs, int loops) {
  Channel& ch = at(channel);
  ch.playing = true;
  ch.sound = sound;
  ch.lengthMs = lengthMs;
  ch.loops = loops < 0 ? -1 : loops;
  ch.startMs = nowMs_;
}

void ChannelBank::stop(int channel) {
  Channel& ch = at(channel);
  ch.playing = false;
  ch.sound = 0;
}

double ChannelBank::positionMs(int channel) const {
  const Channel& ch = at(channel);
  if (!ch.playing || ch.lengthMs <= 0) return 0;
  return std::fmod(nowMs_ - ch.startMs, ch.lengthMs);
}

void ChannelBank::setVolume(int channel, double volume) {
  Channel& ch = at(channel);
  ch.volume = clamp01(volume);
  ch.fade.active = false;
}

void ChannelBank::fadeTo(int channel, double target, double timeMs) {
  Channel& ch = at(channel);
  // The negated test sends NaN, as well as zero and negative times, down the immediate path, so
  // advance can divide by timeMs.
  if (!(timeMs > 0)) {
    setVolume(channel, target);
    return;
  }
  ch.fade = Fade{true, ch.volume, clamp01(target), nowMs_, timeMs};
}

unsigned long long ChannelBank::advance(double nowMs) {
  if (nowMs > nowMs_) nowMs_ = nowMs;
  unsigned long long changed = 0;
  for (int c = 1; c <= kChannelCount; ++c) {
    Channel& ch = at(c);
    // A 500 ms sound with loops 2, started at 1000, ends at 1000 + 500 * 3 = 2500.
    if (ch.playing && ch.loops >= 0 && nowMs_ >= ch.startMs + ch.lengthMs * (ch.loops + 1)) stop(c);
    if (ch.fade.active) {
      double t = (nowMs_ - ch.fade.startMs) / ch.fade.timeMs;
      if (t >= 1) {
        ch.volume = ch.fade.to;
        ch.fade.active = false;
      } else {
        ch.volume = ch.fade.from + (ch.fade.to - ch.fade.from) * t;
      }
      changed |= 1ull << (c - 1);
    }
  }
  return changed;
}

}  // namespace nv::audio_detail
