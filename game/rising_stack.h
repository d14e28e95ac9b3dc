#pragma once
// The two pressures of the game: the rising stack and the growing speed.

#include "game/game.h"

namespace game {

inline constexpr int TicksPerLevel = 171;
inline constexpr int MaxFallSpeed = 15;

// Counts a tick and, every 171 ticks, raises FallSpeed; at some speeds the
// stack also rises after fewer pairs.
void StepDifficulty(Game& game);

// Moves the stack up one row and lets a row of garbage in at the bottom, or
// ends the game when the top row is occupied.
void RiseStack(Game& game);

}  // namespace game
