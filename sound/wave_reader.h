#pragma once
// Reads a RIFF WAVE recording and converts it to the mixer's output format.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace sound {

// Every recording is played as mono signed 16-bit samples at this rate.
inline constexpr int kOutputRate = 22050;

// A recording that cannot be read; the message says what is wrong with it.
class WaveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The samples of a RIFF WAVE file holding a PCM format chunk (8 or 16 bits,
// mono or stereo, any rate) and a non-empty data chunk, as mono 16-bit
// samples at kOutputRate. Throws WaveError for anything else.
std::vector<std::int16_t> ReadWave(std::span<const std::uint8_t> bytes);

}  // namespace sound
