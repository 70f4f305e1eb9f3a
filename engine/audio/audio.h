// Audio: sounds fully decoded into memory and played on numbered channels 1..kChannels, each
// with a volume that persists across plays, a master volume, and fades that ramp a channel's
// volume without stopping it. What plays where, volumes, fades and positions are kept here,
// driven by update(nowMs) with the platform clock, so a silent run (no audio device, CI,
// headless) behaves exactly like an audible one. Depends on SDL2_mixer (private) and
// engine/core/log.h.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace nv {

// A loaded sound. The default handle, and the handle of a file that failed to load, plays
// nothing.
struct Sound {
  int id = 0;
  explicit operator bool() const { return id > 0; }
  bool operator==(const Sound&) const = default;
};

// How to play a sound.
struct PlayOptions {
  int channel = 0;  // 1..kChannels, or 0 for the lowest free channel
  int loops = 0;    // extra repeats after the first play; -1 repeats forever
};

// One play the facility started, as it keeps them for whoever asks what was played and when.
struct PlayedSound {
  unsigned long long serial = 0;  // 1 for the first play since init, counting on
  Sound sound;
  int channel = 0;
  int loops = 0;
  double atMs = 0;  // the audio clock (its last update) when the play started
};

// The audio facility; one per run (SDL_mixer is global). Single-threaded: call everything
// from the frame loop.
class Audio {
 public:
  static constexpr int kChannels = 32;

  Audio();
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Opens the audio device, or runs silent when `silent` is set or no device opens (logged);
  // never fails. Volumes start at 1, the clock at 0. Calling it again starts over.
  void init(bool silent);
  // Stops everything, frees every sound and closes the device. Also done by the destructor.
  void shutdown();
  // True when nothing reaches a speaker (asked for, or no device).
  bool isSilent() const;

  // Loads and decodes a whole file (WAV, MP3, OGG...). A missing or broken file logs one
  // line and gives a handle that plays nothing.
  Sound loadSound(const std::string& path);
  // Length of one play of the sound in ms (0 for a handle that plays nothing).
  double durationMs(Sound sound) const;

  // Plays a sound, replacing whatever the chosen channel played, at that channel's volume.
  // Returns the channel used, or 0 when the sound plays nothing or every channel is busy.
  int play(Sound sound, PlayOptions options = {});
  // How many plays have started since init; a mark for playedSince.
  unsigned long long playCount() const;
  // The plays started after the mark `after`, oldest first. Only the latest kPlayHistory are
  // kept, so a long run holds no more than that.
  std::vector<PlayedSound> playedSince(unsigned long long after) const;
  static constexpr size_t kPlayHistory = 256;

  // Stops a channel at once; its volume stays.
  void stop(int channel);
  // True while the channel plays (a finite sound ends after its length times its plays).
  bool isPlaying(int channel) const;
  // Position within the current play of the channel's sound, in ms (0 when idle).
  double positionMs(int channel) const;

  // Channel volume 0..1; it persists across plays and cancels a fade on that channel.
  void setVolume(int channel, double volume);
  // Current channel volume, mid-fade included.
  double getVolume(int channel) const;
  // Master volume 0..1, applied on top of every channel's volume.
  void setMasterVolume(double volume);
  double getMasterVolume() const;
  // Ramps the channel's volume from where it is to the target, linearly over timeMs, without
  // stopping or pausing it; works on an idle channel too. Replaces a running fade.
  void fadeTo(int channel, double targetVolume, double timeMs);

  // Advances ends of sounds and fades to the platform clock (ms); call once per frame.
  void update(double nowMs);

  // While the application is suspended the clock stands still, so the speakers must too:
  // every channel of the device pauses where it is and resumes from there. What plays, the
  // volumes and fades are untouched, and a play while suspended starts paused.
  void suspend();
  void resume();
  bool isSuspended() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace nv
