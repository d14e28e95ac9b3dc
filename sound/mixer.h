#pragma once
// The game's mixer: the mixing engine behind a lock, fed to the audio
// device's callback. Every public call is made on the user-interface thread;
// the device pulls from its own thread.
//
// The device is not held for the whole run. It is opened once the first
// frame is on screen (StartOutput), kept while the game is in play, and let
// go outside play once everything played has been silent for a while, so
// that a waiting game does not wake for every buffer. Play starting, or a
// wave played while it is gone, opens it again. Nothing is lost meanwhile:
// the mix simply waits at its play position.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "platform/audio_device.h"
#include "sound/mix_engine.h"
#include "sound/wave_mixer.h"
#include "sound/wave_reader.h"

namespace sound {

// Small enough that a sound started at once is heard within about 23 ms.
inline constexpr int kDeviceBufferSamples = 512;
// How long the output must have been silent before it is let go outside
// play: by then the sound server has played out all it was handed, and
// cues close together keep one device.
inline constexpr std::int64_t kReleaseAfterSamples = kOutputRate;

// Opens an output that pulls from `source`; throws platform::AudioDeviceError
// when none can be had.
using OutputOpener = std::function<std::unique_ptr<platform::AudioOutput>(platform::AudioSource& source)>;
// The system's default output in the mixer's format.
std::unique_ptr<platform::AudioOutput> OpenDefaultOutput(platform::AudioSource& source);

class Mixer final : public WaveMixer, public platform::AudioSource {
 public:
  struct Settings {
    bool activated = true;   // play to the audio output once StartOutput is called
    unsigned channels = 15;  // bit mask of the channels to open
  };

  // Sound is not needed to play: when no output can be opened, the mixer
  // says so once on standard error and goes on mixing into nothing.
  explicit Mixer(Settings settings, OutputOpener open_output = OpenDefaultOutput);
  ~Mixer() override;

  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Opens the output for the first time. Waves played before are heard
  // from their beginning, only later by the time this takes to be called.
  void StartOutput();
  // Whether the game is in play. Call it whenever play may have started or
  // ended, and regularly besides (each tick), so that a silent output is
  // noticed and let go. A device that could not be opened is tried again
  // only when play starts.
  void SetInPlay(bool in_play);

  // Throws WaveError (with the name) for a damaged recording.
  WaveId OpenWaveResource(std::string_view name) override;
  void PlayWave(int channel, WaveId wave, unsigned flags) override;
  void FlushChannel(int channel, bool keep_mixed) override;
  void FreeWave(WaveId wave) override;

  // Whether the output is open now.
  bool HasDevice() const { return device_ != nullptr; }
  // Why the output could not be opened at the last try (empty when it could).
  const std::string& DeviceProblem() const { return device_problem_; }

  // The device callback; tests call it to play the output offline.
  void FillAudio(std::span<std::int16_t> samples) override;

 private:
  WaveId OpenWave(std::span<const std::uint8_t> riff_wave);
  void OpenOutput();
  bool SilentLongEnough();

  std::mutex lock_;
  MixEngine engine_;
  OutputOpener open_output_;
  bool activated_;
  bool output_started_ = false;
  bool in_play_ = false;
  bool open_failed_ = false;
  bool problem_said_ = false;
  std::string device_problem_;
  // Last, so it is closed (and its callback stopped) before the engine goes.
  std::unique_ptr<platform::AudioOutput> device_;
};

}  // namespace sound
