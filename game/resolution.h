#pragma once
// What happens once both blocks of a pair are down: clears, chains, gravity.

#include <cstdint>

#include "game/game.h"

namespace game {

inline constexpr int SmallestGroup = 3;
inline constexpr int ClearPauseMs = 600;

// Clears the group each landed block belongs to, if it has three or more
// blocks, and then every chain the falling blocks make, one group a pass.
void ResolvePair(Game& game);

// Lets every block of the well fall into the empty cells below it.
void SettleBoard(Game& game);

// Points for the links of a chain: (4n)^2 x 4 x ChainCount.
std::int32_t ChainPoints(std::int32_t removed, std::int32_t chainCount);

}  // namespace game
