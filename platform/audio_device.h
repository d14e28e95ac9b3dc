#pragma once
// The audio output: the default device of the system's sound server, fed
// mono signed 16-bit samples from a callback on the device's own thread.

#include <cstdint>
#include <span>
#include <stdexcept>

namespace platform {

// Whatever fills the device. FillAudio runs on the audio thread: it must not
// allocate, touch files or hold a lock for long.
class AudioSource {
 public:
  virtual void FillAudio(std::span<std::int16_t> samples) = 0;

 protected:
  ~AudioSource() = default;
};

// No device could be opened; the message says why.
class AudioDeviceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An open output: it pulls from its source until it is destroyed.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
};

class AudioDevice final : public AudioOutput {
 public:
  // Opens the default output at `rate` samples per second, mono, 16 bits,
  // asking for `buffer_samples` per callback so that new sounds are heard
  // soon, and starts pulling from `source`. Any conversion the device needs
  // is done for us. Throws AudioDeviceError when there is no usable output.
  AudioDevice(AudioSource& source, int rate, int buffer_samples);
  // Stops the callback (waiting for one under way) and closes the device.
  ~AudioDevice() override;

  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

 private:
  std::uint32_t id_ = 0;
};

}  // namespace platform
