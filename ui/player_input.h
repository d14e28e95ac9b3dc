#pragma once
// What the player's keys and controller buttons ask of the game in the main
// window: the five keys of the game, and the pause.
//
//   Enter, Start                     start a game; after a game over, the next
//   Left, Right; D-pad and left stick  shift the pair (held: they repeat)
//   Up; South and East face buttons  turn the pair
//   Down; D-pad and left stick down    drop the pair
//   P, Back                          pause and resume

#include "game/game.h"
#include "platform/keys.h"

namespace ui {

enum class Command { None, Enter, Left, Right, Turn, Drop, Pause };

// Auto-repeats of the keyboard count as the keys again, as the game wants,
// except for the pause, which a held P must not flip on and off.
Command KeyCommand(platform::Key key, bool repeat);
Command PadCommand(platform::PadButton button);
// Which held controller buttons repeat: the sideways ones. A held drop
// would drop the next pair too.
bool PadButtonRepeats(platform::PadButton button);

// Hands the command to the rules.
void Perform(game::Game& game, Command command);

}  // namespace ui
