#pragma once
// The game's four sound effects: which wave each plays, on which channel,
// and how it is started.

#include <optional>

#include "game/host.h"
#include "sound/mix_engine.h"
#include "sound/wave_mixer.h"

namespace sound {

// Each cue has a channel of its own, but the start sound borrows the
// clear's channel.
inline constexpr int kLandChannelA = 0;
inline constexpr int kLandChannelB = 1;
inline constexpr int kClearChannel = 2;
inline constexpr int kStartChannel = kClearChannel;
inline constexpr int kRiseChannel = 3;
// The channels the cues use, as the mixer's Channels mask.
inline constexpr unsigned kCueChannels =
    1u << kLandChannelA | 1u << kLandChannelB | 1u << kClearChannel | 1u << kRiseChannel;

class Cues {
 public:
  explicit Cues(WaveMixer& mixer) : mixer_(mixer) {}

  // Opens WaveLandA and WaveLandB (both "XS"), WaveClear ("XD") and
  // WaveRise ("XR"), in that order. Throws WaveError for a damaged recording.
  void OpenWaves();
  // Frees the waves in the reverse order; every cue is silent afterwards.
  void FreeWaves();

  // The rise recording once, alone on its channel, as the program starts.
  void StartCue();
  // Cuts the block's previous landing sound short and plays a new one.
  void LandCue(game::Lander block);
  // Heard in full: the whole sound is mixed before its channel is flushed.
  void ClearCue();
  // Queued behind a rise sound still playing, so none is cut.
  void RiseCue();

 private:
  struct Waves {
    WaveId land_a;
    WaveId land_b;
    WaveId clear;
    WaveId rise;
  };

  WaveMixer& mixer_;
  std::optional<Waves> waves_;
};

}  // namespace sound
