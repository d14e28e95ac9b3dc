/*
 * Keeps a ring of ahead_ samples mixed beyond the play position. Pull hands out samples from
 * played_ and mixes as many new ones at mixed_, so mixed_ always equals played_ + ahead_. PlayWave
 * and FlushChannel only edit channel lists; output that is already mixed changes only through
 * Remix, which mixes [played_, mixed_) again. Scheduled entries point into the samples held in
 * waves_.
 */
#include "sound/mix_engine.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>

namespace sound {

// Kept at one or more, because every ring slot is a position taken modulo ahead_.
MixEngine::MixEngine(std::int64_t ahead_frames)
    : ahead_(std::max<std::int64_t>(1, ahead_frames)),
      mixed_(ahead_),
      ring_(static_cast<std::size_t>(ahead_)),
      scratch_(static_cast<std::size_t>(ahead_)) {
  for (auto& channel : channels_) channel.waves.reserve(16);
}

void MixEngine::SetChannels(unsigned mask) {
  for (int n = 0; n < kChannelCount; ++n) {
    Channel& channel = channels_[static_cast<std::size_t>(n)];
    // Bit n opens channel n; kCueChannels, 0b1111, opens channels 0 to 3 and closes 4 to 7.
    channel.open = (mask >> n & 1u) != 0;
    if (!channel.open) channel.waves.clear();
  }
  Remix();
}

WaveId MixEngine::AddWave(std::vector<std::int16_t> samples) {
  // Ids start at 1 and only count up, so a freed id is never handed out again.
  const WaveId id = next_wave_++;
  waves_.emplace(id, std::move(samples));
  return id;
}

MixEngine::Channel& MixEngine::OpenChannel(int channel) {
  if (channel < 0 || channel >= kChannelCount || !channels_[static_cast<std::size_t>(channel)].open) {
    throw MixerError("The specified channel was not open");
  }
  return channels_[static_cast<std::size_t>(channel)];
}

const std::vector<std::int16_t>& MixEngine::WaveSamples(WaveId wave) const {
  auto found = waves_.find(wave);
  if (found == waves_.end()) throw MixerError("The specified wave was not open");
  return found->second;
}

void MixEngine::DropFinished() {
  for (auto& channel : channels_) {
    // A wave ending at or before played_ has been handed out in full.
    std::erase_if(channel.waves, [this](const Scheduled& s) { return s.end <= played_; });
  }
}

void MixEngine::PlayWave(int channel_number, WaveId wave, unsigned flags) {
  Channel& channel = OpenChannel(channel_number);
  const auto& samples = WaveSamples(wave);
  DropFinished();
  if ((flags & DropQueued) != 0) channel.waves.clear();

  // Without StartNow the output already handed over stays as it is, so the
  // wave can start no earlier than its end.
  std::int64_t start = (flags & StartNow) != 0 ? played_ : mixed_;
  // Waves on one channel play one after another: with played_ 1000 and the last wave ending at
  // 3000, a StartNow wave starts at 3000.
  if (!channel.waves.empty()) start = std::max(start, channel.waves.back().end);
  const auto length = static_cast<std::int64_t>(samples.size());
  // The pointer stays valid while the wave is in waves_, because std::map never moves its
  // elements; FreeWave drops these entries before erasing the wave.
  channel.waves.push_back({wave, &samples, start, start + length});
  sound_end_ = std::max(sound_end_, start + length);

  // Without StartNow the wave starts at mixed_ or later, beyond the mixed stretch, so later Pull
  // calls take it in and no remix is needed.
  if ((flags & StartNow) != 0) Remix();
}

void MixEngine::FlushChannel(int channel_number, bool keep_mixed) {
  Channel& channel = OpenChannel(channel_number);
  channel.waves.clear();
  // With keep_mixed, the samples already in the ring still play; only positions mixed later lose
  // the flushed waves.
  if (!keep_mixed) Remix();
}

void MixEngine::FreeWave(WaveId wave) {
  WaveSamples(wave);  // refuses an unknown handle before anything changes
  bool was_scheduled = false;
  for (auto& channel : channels_) {
    was_scheduled |= std::erase_if(channel.waves, [wave](const Scheduled& s) { return s.wave == wave; }) > 0;
  }
  if (was_scheduled) Remix();
  waves_.erase(wave);
}

std::size_t MixEngine::QueuedOn(int channel) const {
  // A channel number out of range counts as empty here instead of throwing.
  if (channel < 0 || channel >= kChannelCount) return 0;
  return channels_[static_cast<std::size_t>(channel)].waves.size();
}

void MixEngine::MixRange(std::int64_t from, std::int64_t to) {
  if (to <= from) return;
  const auto count = static_cast<std::size_t>(to - from);
  // scratch_ holds ahead_ sums, and the range rule keeps count within that.
  std::fill_n(scratch_.begin(), count, 0);
  for (const auto& channel : channels_) {
    for (const Scheduled& s : channel.waves) {
      const std::int64_t begin = std::max(from, s.start);
      const std::int64_t end = std::min(to, s.end);
      if (begin >= end) continue;
      const std::int16_t* src = s.samples->data() + (begin - s.start);
      std::int32_t* dst = scratch_.data() + (begin - from);
      // The sums are 32-bit, so eight channels of 16-bit samples cannot overflow before the clamp.
      for (std::int64_t i = 0; i < end - begin; ++i) dst[i] += src[i];
    }
  }
  constexpr std::int32_t lo = std::numeric_limits<std::int16_t>::min();
  constexpr std::int32_t hi = std::numeric_limits<std::int16_t>::max();
  // The ring wraps: with ahead_ 8192, from 8190 and count 4, the slots written are 8190, 8191, 0
  // and 1.
  auto slot = static_cast<std::size_t>(from % ahead_);
  for (std::size_t i = 0; i < count; ++i) {
    ring_[slot] = static_cast<std::int16_t>(std::clamp(scratch_[i], lo, hi));
    if (++slot == ring_.size()) slot = 0;
  }
}

void MixEngine::Pull(std::span<std::int16_t> out) {
  while (!out.empty()) {
    // Chunks are at most ahead_ long, because each chunk's slots are read before MixRange
    // overwrites them.
    const auto n = std::min<std::size_t>(out.size(), static_cast<std::size_t>(ahead_));
    auto slot = static_cast<std::size_t>(played_ % ahead_);
    for (std::size_t i = 0; i < n; ++i) {
      out[i] = ring_[slot];
      if (++slot == ring_.size()) slot = 0;
    }
    played_ += static_cast<std::int64_t>(n);
    // Since mixed_ lies ahead_ beyond the old played_, this fills exactly the slots just read with
    // the positions ahead_ later.
    MixRange(mixed_, mixed_ + static_cast<std::int64_t>(n));
    mixed_ += static_cast<std::int64_t>(n);
    out = out.subspan(n);
  }
}

}  // namespace sound
