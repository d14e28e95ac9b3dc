/*
 * Maps keyboard keys and controller buttons to game commands, then hands each command to the
 * game's rules. Most commands reach the rules as the matching key press of the input module.
 */
#include "ui/player_input.h"

#include "game/pause.h"
#include "input/keys.h"

namespace ui {

using platform::Key;
using platform::PadButton;

Command KeyCommand(Key key, bool repeat) {
  switch (key) {
    case Key::Enter: return Command::Enter;
    case Key::Left: return Command::Left;
    case Key::Right: return Command::Right;
    case Key::Up: return Command::Turn;
    case Key::Down: return Command::Drop;
    // A repeated P gives nothing, so holding it pauses only once.
    case Key::P: return repeat ? Command::None : Command::Pause;
    default: return Command::None;
  }
}

Command PadCommand(PadButton button) {
  switch (button) {
    case PadButton::Start: return Command::Enter;
    case PadButton::DpadLeft:
    case PadButton::StickLeft: return Command::Left;
    case PadButton::DpadRight:
    case PadButton::StickRight: return Command::Right;
    case PadButton::South:
    case PadButton::East: return Command::Turn;
    case PadButton::DpadDown:
    case PadButton::StickDown: return Command::Drop;
    case PadButton::Back: return Command::Pause;
    default: return Command::None;
  }
}

bool PadButtonRepeats(PadButton button) {
  // This follows PadCommand, so any button mapped to a sideways shift repeats.
  const Command command = PadCommand(button);
  return command == Command::Left || command == Command::Right;
}

void Perform(game::Game& game, Command command) {
  switch (command) {
    case Command::None: break;
    // Pause goes to the pause handler. The other commands become key presses, with Turn sent as Up
    // and Drop as Down.
    case Command::Pause: game::PressPause(game); break;
    case Command::Enter: input::FormKeyDown(game, input::KeyEnter); break;
    case Command::Left: input::FormKeyDown(game, input::KeyLeft); break;
    case Command::Right: input::FormKeyDown(game, input::KeyRight); break;
    case Command::Turn: input::FormKeyDown(game, input::KeyUp); break;
    case Command::Drop: input::FormKeyDown(game, input::KeyDown); break;
  }
}

}  // namespace ui
