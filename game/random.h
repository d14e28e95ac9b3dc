#pragma once
// The game's random source: uniform whole numbers, reseeded from the clock at
// fixed points of the rules, so a fixed clock gives a fixed game.

#include <cstdint>

namespace game {

class RandomSource {
 public:
  void Reseed(std::int64_t milliseconds) { state_ = static_cast<std::uint32_t>(milliseconds); }

  // Uniform over 0..range-1.
  std::int32_t Next(std::int32_t range) {
    state_ = state_ * 134775813u + 1u;  // a full-period 32-bit linear congruence
    return static_cast<std::int32_t>((static_cast<std::uint64_t>(state_) * static_cast<std::uint32_t>(range)) >> 32);
  }

 private:
  std::uint32_t state_ = 0;
};

}  // namespace game
