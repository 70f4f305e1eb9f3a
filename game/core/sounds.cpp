// The game's sounds on the engine's audio channels.
#include "game/core/sounds.h"

#include "engine/app/app.h"
#include "game/core/globals.h"

namespace game {
namespace {
nv::Sound handles[9];
const char* const kFiles[9] = {"snd/expl1.mp3",   "snd/expl2.mp3",  "snd/expl_player.mp3",
                               "snd/warning.mp3", "snd/laser.mp3",  "snd/laser2.mp3",
                               "snd/music.mp3",   "snd/music2.mp3", "snd/alarm.mp3"};
}  // namespace

nv::Audio& audio() {
  static nv::Audio a;
  return a;
}

void startAudio(bool silent) {
  audio().init(silent);
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    nv::app::addHook(nv::app::Hook::Late, [](double now) { audio().update(now); });
    // The clock stands still while the game is suspended; the speakers follow it.
    nv::app::addSystemListener([](nv::app::SystemEvent ev) {
      if (ev == nv::app::SystemEvent::Suspend)
        audio().suspend();
      else
        audio().resume();
    });
  }
}

void loadSounds() {
  const std::string dir = nv::app::config().dataDir;
  for (int i = 0; i < 9; ++i) handles[i] = audio().loadSound(dir + "/" + kFiles[i]);
}

nv::Sound soundOf(Snd s) { return handles[static_cast<int>(s)]; }

void playSound(Snd sound) {
  if (!g().playerData.soundsOn) return;
  // Channels 1 and 2 belong to the music, whose volume may be 0 (music off, or the track faded
  // out for the boss): an effect there would be played and never heard.
  for (int channel = kFirstEffectChannel; channel <= nv::Audio::kChannels; ++channel)
    if (!audio().isPlaying(channel)) {
      audio().play(soundOf(sound), {channel, 0});
      return;
    }
}

void playTrack(Snd track, int channel) { audio().play(soundOf(track), {channel, -1}); }

}  // namespace game
