// SDL2_mixer binding: device open with a silent fall-back, decoding, channel mirroring.
#include "engine/audio/mixer_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/core/file_read.h"
#include "engine/core/log.h"

namespace nv::audio_detail {

// Decoding and playing are split by two flags: load and lengthMs need only an open device, real or
// dummy, while play, halt and setVolume do nothing unless audible_ is set. open sets both flags
// through openWithDriver, which also records the output format that lengthMs divides by. close
// clears them, and open starts with it, so reopening is allowed.
bool MixerDevice::openWithDriver(const char* driver, std::string* error) {
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!ok) {
    *error = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    *error = Mix_GetError();
    // Without this the subsystem would stay up on the failed driver, and the dummy attempt would
    // not switch drivers.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Uint16 format = 0;
  Mix_QuerySpec(&frequency_, &format, &outChannels_);
  // The device's actual format, e.g. 16 bits gives 2 bytes.
  bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
  return true;
}

void MixerDevice::open(bool silent, int channels) {
  close();
  std::string error;
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (!silent) {
    audible_ = openWithDriver(nullptr, &error);
    if (!audible_) log("audio", "no audio device (" + error + "); running silent");
  }
  open_ = audible_ || openWithDriver("dummy", &error);
  if (!open_) {
    log("audio", "cannot open even a silent mixer (" + error + "); sounds will have no length");
    Mix_Quit();
    return;
  }
  Mix_AllocateChannels(channels);
  // The limiter works on the 16-bit mix that was asked for; any other format (never seen) is
  // mixed as it is.
  Uint16 format = 0;
  int frequency = 0, outChannels = 0;
  Mix_QuerySpec(&frequency, &format, &outChannels);
  if (audible_ && format == AUDIO_S16SYS) {
    limiter_ = std::make_unique<Limiter>(frequency, outChannels);
    headroom_ = Limiter::kHeadroom;
    // SDL's audio thread calls this with a raw pointer and a length in bytes, hence the division
    // by 2 for 16-bit samples. The limiter must outlive the callback.
    Mix_SetPostMix(
        [](void* limiter, Uint8* stream, int len) {
          static_cast<Limiter*>(limiter)->process(reinterpret_cast<int16_t*>(stream),
                                                  static_cast<size_t>(len) / 2);
        },
        limiter_.get());
  }
}

void MixerDevice::close() {
  if (open_) {
    Mix_HaltChannel(-1);
    // Unhooked, and the device closed, before limiter_ is freed below.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    Mix_Quit();
  }
  open_ = audible_ = paused_ = false;
  limiter_.reset();
  headroom_ = 1;
}

Mix_Chunk* MixerDevice::load(const std::string& path, std::string* error) {
  std::string bytes;
  if (!readWholeFile(path, kMaxSoundBytes, bytes, error)) return nullptr;
  // Reads straight from bytes without copying, so bytes must live until the close below.
  SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!file) {
    *error = SDL_GetError();
    return nullptr;
  }
  // SDL_mixer, asked to close the file itself, leaves it open when a file is too short to
  // tell its kind: the file stays ours and is closed here, whatever the outcome.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 0);
  if (!chunk) *error = Mix_GetError();
  SDL_RWclose(file);
  return chunk;
}

void MixerDevice::free(Mix_Chunk* chunk) {
  if (chunk) Mix_FreeChunk(chunk);
}

double MixerDevice::lengthMs(const Mix_Chunk* chunk) const {
  // At 44100 Hz, 2 channels and 2 bytes this is 176.4 bytes per ms, so a chunk of 17640 bytes
  // lasts 100 ms.
  const double bytesPerMs = frequency_ * outChannels_ * bytesPerSample_ / 1000.0;
  return chunk && bytesPerMs > 0 ? chunk->alen / bytesPerMs : 0;
}

void MixerDevice::play(int channel, Mix_Chunk* chunk, int loops) {
  if (!audible_ || !chunk) return;
  // Channels count from 1: a 0 would become -1, which SDL_mixer takes as any free channel.
  if (Mix_PlayChannel(channel - 1, chunk, loops) < 0)
    log("audio", std::string("channel ") + std::to_string(channel) + ": " + Mix_GetError());
  else if (paused_)
    Mix_Pause(channel - 1);
}

void MixerDevice::setPaused(bool paused) {
  paused_ = paused;
  if (!audible_) return;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

void MixerDevice::halt(int channel) {
  if (audible_) Mix_HaltChannel(channel - 1);
}

void MixerDevice::setVolume(int channel, double volume01) {
  // At volume 0.5 with headroom 4, 0.5 * 128 / 4 gives 16; without the limiter it gives 64.
  if (audible_)
    Mix_Volume(channel - 1, static_cast<int>(std::lround(volume01 * MIX_MAX_VOLUME / headroom_)));
}

}  // namespace nv::audio_detail
