/*
 * Puts MixEngine behind lock_, which it shares with FillAudio, the device's callback, and decides
 * when the output device is open. StartOutput opens it once when activated; SetInPlay closes it
 * after enough silence outside play and reopens it as play resumes; PlayWave reopens it when a
 * wave is scheduled. A failed open is remembered, and it is printed to stderr only the first time.
 */
#include "sound/mixer.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "assets/assets.h"

namespace sound {

std::unique_ptr<platform::AudioOutput> OpenDefaultOutput(platform::AudioSource& source) {
  return std::make_unique<platform::AudioDevice>(source, kOutputRate, kDeviceBufferSamples);
}

Mixer::Mixer(Settings settings, OutputOpener open_output)
    : open_output_(std::move(open_output)), activated_(settings.activated) {
  engine_.SetChannels(settings.channels);
}

// The device is closed first, while the engine and the lock it uses in its callback still exist.
Mixer::~Mixer() { device_.reset(); }

void Mixer::StartOutput() {
  if (!activated_ || output_started_) return;
  output_started_ = true;
  OpenOutput();
}

void Mixer::SetInPlay(bool in_play) {
  const bool play_starts = in_play && !in_play_;
  in_play_ = in_play;
  if (!output_started_) return;
  if (device_ && !in_play_ && SilentLongEnough()) {
    device_.reset();  // outside the lock: closing waits for a callback under way
  } else if (!device_ && in_play_ && (play_starts || !open_failed_)) {
    OpenOutput();
  }
}

void Mixer::OpenOutput() {
  try {
    device_ = open_output_(*this);
    open_failed_ = false;
    device_problem_.clear();
  } catch (const platform::AudioDeviceError& error) {
    // A failure is kept so that PlayWave and SetInPlay do not retry on every call.
    open_failed_ = true;
    device_problem_ = error.what();
    if (!problem_said_) std::fprintf(stderr, "gloomtide: playing without sound (%s)\n", device_problem_.c_str());
    problem_said_ = true;
  }
}

bool Mixer::SilentLongEnough() {
  std::lock_guard guard(lock_);
  // Read under the lock, because Pull moves the play position on the device's side.
  return engine_.PlayPosition() >= engine_.SoundEnd() + kReleaseAfterSamples;
}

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
  {
    std::lock_guard guard(lock_);
    engine_.PlayWave(channel, wave, flags);
  }
  // Scheduled first, so that a device opened now starts with the wave.
  if (output_started_ && !device_ && !open_failed_) OpenOutput();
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
