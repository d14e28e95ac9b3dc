#pragma once
// Bringing each new pair into play and moving it down.

#include <cstdint>

#include "game/game.h"

namespace game {

inline constexpr int SpawnXA = 48;  // BlockA: column 3
inline constexpr int SpawnXB = 32;  // BlockB: column 2, left of BlockA
inline constexpr int SpawnY = -16;  // one cell above the well
inline constexpr int FloorY = 192;  // Y of a block resting in row 12
inline constexpr int LandingPauseMs = 30;

// Puts a new pair above the well with the preview colours, rolls the next
// two (helping the player when the well is nearly empty) and shows them.
void SpawnPair(Game& game);

// Moves each falling block down by FallSpeed, lands it where it meets the
// stack or the floor, and resolves the pair once both are down. Returns -1
// when a block could not enter the well and the game has ended, else 0.
std::int32_t AdvanceBlocks(Game& game);

}  // namespace game
