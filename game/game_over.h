#pragma once
// The one rule every way of ending a game goes through.

#include "game/game.h"

namespace game {

// Enters GameOver: stops play and hands the final score to the host, which
// places it in the high-score table and shows the table.
void EnterGameOver(Game& game);

}  // namespace game
