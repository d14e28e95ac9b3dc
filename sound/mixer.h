#pragma once
// The game's mixer: the mixing engine behind a lock, fed to the audio
// device's callback. Every public call is made on the user-interface thread;
// the device pulls from its own thread.

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "platform/audio_device.h"
#include "sound/mix_engine.h"
#include "sound/wave_mixer.h"

namespace sound {

// Small enough that a sound started at once is heard within about 23 ms.
inline constexpr int kDeviceBufferSamples = 512;

class Mixer final : public WaveMixer, public platform::AudioSource {
 public:
  struct Settings {
    bool activated = true;   // open the audio output now, keep it open for life
    unsigned channels = 15;  // bit mask of the channels to open
  };

  // Sound is not needed to play: when no output can be opened, the mixer
  // says so once on standard error and goes on mixing into nothing.
  explicit Mixer(Settings settings);
  ~Mixer() override;

  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Throws WaveError (with the name) for a damaged recording.
  WaveId OpenWaveResource(std::string_view name) override;
  void PlayWave(int channel, WaveId wave, unsigned flags) override;
  void FlushChannel(int channel, bool keep_mixed) override;
  void FreeWave(WaveId wave) override;

  bool HasDevice() const { return device_ != nullptr; }
  // Why there is no device (empty when there is one).
  const std::string& DeviceProblem() const { return device_problem_; }

  // The device callback; tests call it to play the output offline.
  void FillAudio(std::span<std::int16_t> samples) override;

 private:
  WaveId OpenWave(std::span<const std::uint8_t> riff_wave);

  std::mutex lock_;
  MixEngine engine_;
  std::string device_problem_;
  // Last, so it is closed (and its callback stopped) before the engine goes.
  std::unique_ptr<platform::AudioDevice> device_;
};

}  // namespace sound
