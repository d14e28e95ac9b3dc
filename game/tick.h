#pragma once
// The tick that drives the game, and the transitions between its states.

#include "game/game.h"

namespace game {

inline constexpr int TickIntervalMs = 100;

// Sets up a fresh board with two seeded bottom rows and enters Ready.
void NewGame(Game& game);

// Enters Playing from Ready.
void StartPlay(Game& game);

// One 100 ms tick: difficulty, the empty-well test, the caption, the fall
// of the pair, the redraw, and once per landed pair the rise count, the
// overflow test and the next pair.
void Timer1Timer(Game& game);

}  // namespace game
