#pragma once
// The five keys of the main window: Enter starts and restarts, Left and
// Right shift the pair, Up turns it around BlockA, Down drops it.

#include "game/game.h"

namespace input {

// Key codes as the main window reports them.
enum Key : int {
  KeyEnter = 13,
  KeyLeft = 37,
  KeyUp = 38,
  KeyRight = 39,
  KeyDown = 40,
};

// Where TryStep puts BlockB around BlockA.
enum Direction : int { StepLeft = 0, StepAbove = 1, StepRight = 2, StepBelow = 3 };

// Handles one key press (auto-repeats included); other keys are ignored,
// and so is every key while the game is paused.
void FormKeyDown(game::Game& game, int key);

// Puts BlockB on the given side of BlockA when the cell there is free;
// reports whether it did. Never moves BlockA or touches the board.
bool TryStep(game::Game& game, int direction);

}  // namespace input
