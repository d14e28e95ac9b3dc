#include "platform/audio_device.h"

#include <SDL.h>

#include <cstddef>
#include <string>

namespace platform {
namespace {

void Callback(void* userdata, Uint8* stream, int len) {
  auto* source = static_cast<AudioSource*>(userdata);
  // Mono signed 16-bit in native order, as asked for without changes allowed.
  source->FillAudio({reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(len) / 2});
}

}  // namespace

AudioDevice::AudioDevice(AudioSource& source, int rate, int buffer_samples) {
  // SDL counts subsystem uses, so this pairs with the quit in the destructor
  // whatever else of SDL the game has started.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    throw AudioDeviceError(std::string("no audio output: ") + SDL_GetError());
  }
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = static_cast<Uint16>(buffer_samples);
  want.callback = Callback;
  want.userdata = &source;
  // No changes allowed: SDL converts to whatever the device really takes,
  // so the callback always sees the format above.
  id_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (id_ == 0) {
    std::string why = std::string("cannot open the audio output: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw AudioDeviceError(why);
  }
  SDL_PauseAudioDevice(id_, 0);
}

AudioDevice::~AudioDevice() {
  SDL_CloseAudioDevice(id_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace platform
