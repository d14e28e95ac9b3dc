// The player's keys and controller buttons in the game's two windows. The
// controllers are SDL's virtual ones, on its dummy video and audio drivers.

#include "ui/player_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "game/pause.h"
#include "platform/video.h"
#include "tests/support/virtual_pad.h"
#include "ui/name.h"
#include "ui/u1.h"

namespace {

using platform::Key;
using platform::PadButton;
using testsupport::VirtualPad;
using ui::Command;

TEST(PlayerInput, KeysAndButtonsMapToTheGamesCommands) {
  const struct {
    Key key;
    Command command, whenRepeated;
  } keys[] = {
      {Key::Enter, Command::Enter, Command::Enter}, {Key::Left, Command::Left, Command::Left},
      {Key::Right, Command::Right, Command::Right}, {Key::Up, Command::Turn, Command::Turn},
      {Key::Down, Command::Drop, Command::Drop},    {Key::P, Command::Pause, Command::None},
      {Key::Home, Command::None, Command::None},    {Key::Other, Command::None, Command::None},
  };
  for (const auto& k : keys) {
    SCOPED_TRACE(static_cast<int>(k.key));
    EXPECT_EQ(ui::KeyCommand(k.key, false), k.command);
    EXPECT_EQ(ui::KeyCommand(k.key, true), k.whenRepeated);
  }

  const struct {
    PadButton button;
    Command command;
    bool repeats;
  } buttons[] = {
      {PadButton::Start, Command::Enter, false},    {PadButton::Back, Command::Pause, false},
      {PadButton::South, Command::Turn, false},     {PadButton::East, Command::Turn, false},
      {PadButton::West, Command::None, false},      {PadButton::North, Command::None, false},
      {PadButton::DpadLeft, Command::Left, true},   {PadButton::StickLeft, Command::Left, true},
      {PadButton::DpadRight, Command::Right, true}, {PadButton::StickRight, Command::Right, true},
      {PadButton::DpadDown, Command::Drop, false},  {PadButton::StickDown, Command::Drop, false},
      {PadButton::DpadUp, Command::None, false},    {PadButton::StickUp, Command::None, false},
  };
  for (const auto& b : buttons) {
    SCOPED_TRACE(static_cast<int>(b.button));
    EXPECT_EQ(ui::PadCommand(b.button), b.command);
    EXPECT_EQ(ui::PadButtonRepeats(b.button), b.repeats);
  }
}

// The program's two windows with a controller plugged in, the tick off so
// that nothing moves unless a test says so.
class WithAPad : public testing::Test {
 protected:
  // The dummy driver gives no window the keyboard focus, and SDL drops the
  // presses of game controllers while no window of the program has it. (SDL
  // forgets its hints when it quits, so this comes before every start.)
  struct AllowPadsWithoutFocus {
    AllowPadsWithoutFocus() { SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1"); }
  };

  WithAPad() {
    mainform.SetNameDialog(nameform);
    mainform.Show();
    mainform.StartControllers();
    loop.setTimerEnabled(false);
    loop.pumpPending();
  }

  // Presses and lets go, each seen by the next read of the pads.
  void Tap(SDL_GameControllerButton button) {
    pad.button(button, true);
    loop.pumpPending();
    pad.button(button, false);
    loop.pumpPending();
  }

  AllowPadsWithoutFocus allow;
  platform::Video video;
  platform::EventLoop loop;
  ui::Tmainform mainform{loop};
  ui::TNameform nameform{loop, mainform};
  VirtualPad pad;
  game::Game& game = mainform.Game();
};

TEST_F(WithAPad, StartsPlayShiftsTurnsPausesAndDrops) {
  Tap(SDL_CONTROLLER_BUTTON_START);
  ASSERT_EQ(game::StateOf(game), game::GameState::Playing);
  const int x = game.BlockA.X;
  Tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_EQ(game.BlockA.X, x - game::CellSize);
  Tap(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(game.BlockB.X, game.BlockA.X) << "turned upright";

  Tap(SDL_CONTROLLER_BUTTON_BACK);
  EXPECT_TRUE(game::IsPaused(game));
  Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_TRUE(game.BlockA.Falling) << "a paused game takes no buttons";
  Tap(SDL_CONTROLLER_BUTTON_BACK);
  EXPECT_FALSE(game::IsPaused(game));

  pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
  loop.pumpPending();
  EXPECT_FALSE(game.BlockA.Falling || game.BlockB.Falling) << "the stick pushed down dropped the pair";
}

TEST_F(WithAPad, StartOrTheSouthButtonConfirmsTheNameOnceLetGo) {
  for (const SDL_GameControllerButton confirm : {SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_A}) {
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(confirm));
    mainform.Table().PlayerName.clear();
    // Held since the game: its release must not confirm anything.
    pad.button(confirm, true);
    loop.pumpPending();

    // What the player does while the dialog is up, one step at each tick.
    int tick = 0, confirmedAt = 0;
    loop.onTick = [&] {
      ++tick;
      if (tick == 1) pad.button(confirm, false);
      if (tick == 2) pad.button(SDL_CONTROLLER_BUTTON_X, true);
      if (tick == 3) pad.button(confirm, true);
      if (tick == 4) pad.button(confirm, false);
      if (tick > 50) loop.quit();  // never confirmed: give up, and fail below
    };
    loop.setTimerEnabled(true);
    nameform.ShowModal();
    confirmedAt = tick;
    loop.setTimerEnabled(false);
    pad.button(SDL_CONTROLLER_BUTTON_X, false);
    loop.pumpPending();

    ASSERT_FALSE(loop.quitting()) << "the dialog was never confirmed";
    EXPECT_EQ(confirmedAt, 4) << "confirmed by the release of a press made in the dialog";
    EXPECT_EQ(mainform.Table().PlayerName, "Foo") << "the name shown";
  }
}

}  // namespace
