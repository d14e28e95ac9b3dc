#pragma once
// The four mixer operations the cues use, so that they can be checked
// against a recording fake as well as played through the real mixer.

#include <string_view>

#include "sound/mix_engine.h"

namespace sound {

class WaveMixer {
 public:
  virtual ~WaveMixer() = default;
  // Opens the embedded recording `name` ("XS", "XD", "XR"); each call gives
  // a new, independent wave.
  virtual WaveId OpenWaveResource(std::string_view name) = 0;
  virtual void PlayWave(int channel, WaveId wave, unsigned flags) = 0;
  virtual void FlushChannel(int channel, bool keep_mixed) = 0;
  virtual void FreeWave(WaveId wave) = 0;
};

}  // namespace sound
