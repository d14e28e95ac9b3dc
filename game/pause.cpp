#include "game/pause.h"

#include "game/tick.h"

namespace game {

namespace {

void Hold(Game& game) {
  game.Pause = PauseState::On;
  game.host.ShowPause(true);
}

}  // namespace

void PressPause(Game& game) {
  if (game.Stopped) return;
  switch (game.Pause) {
    case PauseState::On:
      game.Pause = PauseState::Off;
      game.host.ShowPause(false);
      break;
    case PauseState::Asked: game.Pause = PauseState::Off; break;
    case PauseState::Off:
      // Keys reach the game in the middle of a clear only through the event
      // pumps of the resolution, and `Resolving` is set at every one of them.
      if (game.Resolving)
        game.Pause = PauseState::Asked;
      else
        Hold(game);
      break;
  }
}

bool IsPaused(const Game& game) { return game.Pause == PauseState::On; }

void PausableTick(Game& game) {
  if (IsPaused(game)) return;
  Timer1Timer(game);
  StartAskedPause(game);
}

void StartAskedPause(Game& game) {
  if (game.Pause != PauseState::Asked || game.Resolving) return;
  if (game.Stopped)
    game.Pause = PauseState::Off;
  else
    Hold(game);
}

}  // namespace game
