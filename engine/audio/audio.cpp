// Audio facade: keeps the logical channel state (ChannelBank) and mirrors every change onto
// the mixer (MixerDevice), which does nothing audible in silent mode.
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "engine/audio/channel_bank.h"
#include "engine/audio/mixer_device.h"
#include "engine/core/file_read.h"
#include "engine/core/log.h"

namespace nv {

static_assert(Audio::kChannels == audio_detail::kChannelCount);
static_assert(Audio::kChannels <= 64, "volume-change mask is 64 bits");

namespace {
struct LoadedSound {
  Mix_Chunk* chunk = nullptr;  // nullptr when no decoder was available
  double lengthMs = 0;
};
}  // namespace

struct Audio::State {
  audio_detail::MixerDevice device;
  audio_detail::ChannelBank bank;
  // Only shutdown() removes entries, so an id stays good until then; afterwards ids count from 1
  // again.
  std::vector<LoadedSound> sounds;  // Sound id n is sounds[n - 1]
  double master = 1;
  bool silent = true;
  bool suspended = false;
  std::deque<PlayedSound> played;  // the latest plays, oldest first
  unsigned long long playCount = 0;

  // Id 0 and ids past the end give null. The pointer lasts only until the next loadSound, whose
  // push_back may move the entries.
  const LoadedSound* find(Sound s) const {
    return s.id >= 1 && s.id <= static_cast<int>(sounds.size()) ? &sounds[s.id - 1] : nullptr;
  }
  // The bank holds the channel's volume without the master: channel 0.5 under master 0.5 sends
  // 0.25 to the device, while getVolume still gives 0.5.
  void pushVolume(int channel) { device.setVolume(channel, bank.volume(channel) * master); }
};

namespace {
// The bank indexes its array with channel - 1 unchecked, so a channel number from a caller has to
// pass here first.
bool validChannel(int channel) {
  bool ok = channel >= 1 && channel <= Audio::kChannels;
  NV_ASSERT(ok);
  return ok;
}
}  // namespace

Audio::Audio() : state_(std::make_unique<State>()) { state_->bank.reset(); }

Audio::~Audio() { shutdown(); }

void Audio::init(bool silent) {
  shutdown();
  state_->device.open(silent, kChannels);
  // Read back from the device, since opening it may fail even when sound was asked for.
  state_->silent = !state_->device.audible();
  state_->bank.reset();
  state_->played.clear();
  state_->playCount = 0;
  // Must come before the pushes below, which multiply by it.
  state_->master = 1;
  state_->suspended = false;
  for (int c = 1; c <= kChannels; ++c) state_->pushVolume(c);
}

// The play history and its count stay readable after this; init() is what clears them.
void Audio::shutdown() {
  state_->device.close();  // halts every channel before the chunks go
  for (LoadedSound& s : state_->sounds) state_->device.free(s.chunk);
  state_->sounds.clear();
  state_->bank.reset();
  state_->silent = true;
  state_->suspended = false;
}

bool Audio::isSilent() const { return state_->silent; }

// Failures return before the push, so a broken file takes up no id.
Sound Audio::loadSound(const std::string& path) {
  LoadedSound loaded;
  std::string error;
  if (state_->device.canDecode()) {
    loaded.chunk = state_->device.load(path, &error);
    if (!loaded.chunk) {
      log("audio", "cannot load " + path + " (" + error + "); it will play nothing");
      return {};
    }
    loaded.lengthMs = state_->device.lengthMs(loaded.chunk);
  } else {
    // No decoder: a sound that can be read exists, but has no known length.
    std::string bytes;
    if (!readWholeFile(path, audio_detail::kMaxSoundBytes, bytes, &error)) {
      log("audio", "cannot load " + path + " (" + error + "); it will play nothing");
      return {};
    }
  }
  state_->sounds.push_back(loaded);
  return Sound{static_cast<int>(state_->sounds.size())};
}

double Audio::durationMs(Sound sound) const {
  const LoadedSound* s = state_->find(sound);
  return s ? s->lengthMs : 0;
}

int Audio::play(Sound sound, PlayOptions options) {
  const LoadedSound* s = state_->find(sound);
  if (!s) return 0;
  int channel = options.channel;
  if (channel == 0) {
    channel = state_->bank.lowestFree();
    if (channel == 0) return 0;
  } else if (!validChannel(channel)) {
    return 0;
  }
  state_->bank.start(channel, sound.id, s->lengthMs, options.loops);
  // Any negative count reaches the mixer as -1, while the bank and the history get it as the
  // caller gave it.
  state_->device.play(channel, s->chunk, options.loops < 0 ? -1 : options.loops);
  state_->played.push_back(
      {++state_->playCount, sound, channel, options.loops, state_->bank.now()});
  // Serials keep counting as old entries drop out: after 300 plays the history holds 45 to 300.
  if (state_->played.size() > kPlayHistory) state_->played.pop_front();
  return channel;
}

unsigned long long Audio::playCount() const { return state_->playCount; }

// The mark itself is excluded: with playCount() at 10, two more plays give serials 11 and 12. A
// mark older than the history yields just what is still kept.
std::vector<PlayedSound> Audio::playedSince(unsigned long long after) const {
  std::vector<PlayedSound> out;
  for (const PlayedSound& p : state_->played)
    if (p.serial > after) out.push_back(p);
  return out;
}

void Audio::stop(int channel) {
  if (!validChannel(channel)) return;
  state_->bank.stop(channel);
  state_->device.halt(channel);
}

bool Audio::isPlaying(int channel) const {
  return validChannel(channel) && state_->bank.isPlaying(channel);
}

double Audio::positionMs(int channel) const {
  return validChannel(channel) ? state_->bank.positionMs(channel) : 0;
}

void Audio::setVolume(int channel, double volume) {
  if (!validChannel(channel)) return;
  state_->bank.setVolume(channel, volume);
  // Sends what the bank now holds, not the argument, so device and bank cannot differ.
  state_->pushVolume(channel);
}

double Audio::getVolume(int channel) const {
  return validChannel(channel) ? state_->bank.volume(channel) : 0;
}

void Audio::setMasterVolume(double volume) {
  // NaN is caught first because std::clamp would let it through, its comparisons all being false.
  state_->master = std::isnan(volume) ? 0 : std::clamp(volume, 0.0, 1.0);
  for (int c = 1; c <= kChannels; ++c) state_->pushVolume(c);
}

double Audio::getMasterVolume() const { return state_->master; }

void Audio::fadeTo(int channel, double targetVolume, double timeMs) {
  if (!validChannel(channel)) return;
  state_->bank.fadeTo(channel, targetVolume, timeMs);
  // Sends only the volume at this moment; the steps of the ramp reach the device through update().
  state_->pushVolume(channel);
}

void Audio::update(double nowMs) {
  // Channel 3 is bit 2, so a mask of 4 pushes that channel alone; unchanged channels cost no mixer
  // call.
  unsigned long long changed = state_->bank.advance(nowMs);
  for (int c = 1; c <= kChannels; ++c)
    if (changed & (1ull << (c - 1))) state_->pushVolume(c);
}

// Pauses the device alone. update() does not look at the flag, so the caller must hold back the
// time it passes, or sounds and fades would run on in the bank while the speakers wait.
void Audio::suspend() {
  state_->suspended = true;
  state_->device.setPaused(true);
}

void Audio::resume() {
  state_->suspended = false;
  state_->device.setPaused(false);
}

bool Audio::isSuspended() const { return state_->suspended; }

}  // namespace nv
