/*
 * Sets Stopped first, since the host's EndGame expects it already set.
 */
#include "game/game_over.h"

namespace game {

void EnterGameOver(Game& game) {
  game.Stopped = true;
  game.host.EndGame();
}

}  // namespace game
