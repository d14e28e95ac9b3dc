#include "sound/mixer.h"

#include <iostream>
#include <string>
#include <string_view>
#include <utility>

#include "assets/assets.h"
#include "sound/wave_reader.h"

namespace sound {

Mixer::Mixer(Settings settings) {
  engine_.SetChannels(settings.channels);
  if (!settings.activated) return;
  try {
    device_ = std::make_unique<platform::AudioDevice>(*this, kOutputRate, kDeviceBufferSamples);
  } catch (const platform::AudioDeviceError& error) {
    device_problem_ = error.what();
    std::cerr << "gloomtide: playing without sound (" << device_problem_ << ")\n";
  }
}

Mixer::~Mixer() { device_.reset(); }

WaveId Mixer::OpenWaveResource(std::string_view name) {
  try {
    return OpenWave(assets::Find(name));
  } catch (const std::exception& error) {
    throw WaveError("cannot open the recording " + std::string(name) + ": " + error.what());
  }
}

WaveId Mixer::OpenWave(std::span<const std::uint8_t> riff_wave) {
  auto samples = ReadWave(riff_wave);  // outside the lock: the device keeps playing
  std::lock_guard guard(lock_);
  return engine_.AddWave(std::move(samples));
}

void Mixer::PlayWave(int channel, WaveId wave, unsigned flags) {
  std::lock_guard guard(lock_);
  engine_.PlayWave(channel, wave, flags);
}

void Mixer::FlushChannel(int channel, bool keep_mixed) {
  std::lock_guard guard(lock_);
  engine_.FlushChannel(channel, keep_mixed);
}

void Mixer::FreeWave(WaveId wave) {
  std::lock_guard guard(lock_);
  engine_.FreeWave(wave);
}

void Mixer::FillAudio(std::span<std::int16_t> samples) {
  // Only a copy and a top-up as long as the request: short and allocation-free.
  std::lock_guard guard(lock_);
  engine_.Pull(samples);
}

}  // namespace sound
