#pragma once
// The mixing itself, over plain buffers: no device, no lock, no files.
// Eight channels each hold an ordered list of scheduled waves; the output is
// the sum of every wave sounding at a position, clamped to 16 bits. The
// engine keeps a fixed stretch of output mixed ahead of the play position so
// that what is started and then flushed is still heard, and remixes that
// stretch when a wave is started at once.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <stdexcept>
#include <vector>

namespace sound {

inline constexpr int kChannelCount = 8;

// Flags of PlayWave, as a sum.
enum PlayFlag : unsigned {
  DropQueued = 1,  // empty the channel first
  StartNow = 4,    // start at once (or where the channel's last wave ends) and remix
};

// The second argument of FlushChannel: leave what is already mixed alone.
inline constexpr bool KeepMixed = true;

// Far enough ahead to hold the whole clear sound (5793 samples) with room
// to spare: 0.37 s at the output rate.
inline constexpr std::int64_t kMixAheadFrames = 8192;

using WaveId = std::uint32_t;

// A call the mixer cannot carry out, such as playing on a closed channel.
class MixerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class MixEngine {
 public:
  explicit MixEngine(std::int64_t ahead_frames = kMixAheadFrames);

  // Opens every channel whose bit is set in `mask` (bit n for channel n)
  // and closes the others, dropping what they hold.
  void SetChannels(unsigned mask);

  WaveId AddWave(std::vector<std::int16_t> samples);
  void PlayWave(int channel, WaveId wave, unsigned flags);
  void FlushChannel(int channel, bool keep_mixed);
  // Removes the wave from every channel, then releases it.
  void FreeWave(WaveId wave);

  // Hands the next out.size() samples to the device and mixes as many new
  // ones behind the mixed stretch. Never allocates.
  void Pull(std::span<std::int16_t> out);

  // Samples handed out so far.
  std::int64_t PlayPosition() const { return played_; }
  // The output position from which nothing played so far can sound: the
  // end of the last-ending wave ever scheduled. A wave cut short or dropped
  // still counts to its end, so this errs only on the late side.
  std::int64_t SoundEnd() const { return sound_end_; }
  // Waves playing or waiting on a channel (finished ones count until the
  // next call that tidies the lists).
  std::size_t QueuedOn(int channel) const;

 private:
  struct Scheduled {
    WaveId wave;
    const std::vector<std::int16_t>* samples;
    std::int64_t start;
    std::int64_t end;
  };
  struct Channel {
    bool open = false;
    std::vector<Scheduled> waves;
  };

  Channel& OpenChannel(int channel);
  const std::vector<std::int16_t>& WaveSamples(WaveId wave) const;
  void DropFinished();
  // Mixes output positions [from, to), which must lie in [played_, played_ + ahead).
  void MixRange(std::int64_t from, std::int64_t to);
  void Remix() { MixRange(played_, mixed_); }

  std::int64_t ahead_;
  std::int64_t played_ = 0;
  std::int64_t mixed_;
  std::int64_t sound_end_ = 0;
  std::vector<std::int16_t> ring_;     // output position p lives at p % ahead_
  std::vector<std::int32_t> scratch_;  // wide sums before clamping
  std::array<Channel, kChannelCount> channels_;
  std::map<WaveId, std::vector<std::int16_t>> waves_;
  WaveId next_wave_ = 1;
};

}  // namespace sound
