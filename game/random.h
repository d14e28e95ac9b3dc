#pragma once
// The game's random source: uniform whole numbers, reseeded from the clock at
// fixed points of the rules, so a fixed clock gives a fixed game.

#include <cstdint>

namespace game {

// SplitMix64. The rules reseed from the time of day in milliseconds at every
// spawn and draw only a few numbers after each seed, so the first draws are
// what count: the clock is put through the generator's finaliser before it
// seeds, and every draw goes through it again, which makes the colours of
// two spawns independent however far apart in time they come.
class RandomSource {
 public:
  void Reseed(std::int64_t milliseconds) { state_ = Mix(static_cast<std::uint64_t>(milliseconds)); }

  // Uniform over 0..range-1 (range at least 1); the bias of the
  // multiply-and-shift is below range / 2^32.
  std::int32_t Next(std::int32_t range) {
    state_ += Increment;
    const std::uint64_t high = Mix(state_) >> 32;
    return static_cast<std::int32_t>((high * static_cast<std::uint32_t>(range)) >> 32);
  }

 private:
  static constexpr std::uint64_t Increment = 0x9E3779B97F4A7C15u;  // 2^64 over the golden ratio

  static constexpr std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }

  std::uint64_t state_ = 0;
};

}  // namespace game
