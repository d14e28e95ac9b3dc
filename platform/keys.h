#pragma once
// The few keys the game and its dialog act on (everything else is Other),
// and the buttons of a game controller.

#include <cstdint>

namespace platform {

enum class Key { Enter, Left, Right, Up, Down, Backspace, Delete, Home, End, Plus, Minus, P, Other };

// A controller's buttons by their place on the pad: South is the bottom
// face button (A on most pads), East the right one (B). The left stick
// pushed past its dead zone counts as a button for each direction.
enum class PadButton {
  South,
  East,
  West,
  North,
  Back,
  Start,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  StickUp,
  StickDown,
  StickLeft,
  StickRight,
};

enum class MouseButton { Left, Middle, Right, Other };

// Maps an SDL keycode (SDL_Keycode) to our keys; the keypad's Enter, "+"
// and "-" are Enter, Plus and Minus, and so is "=", which carries "+" on
// US keyboards.
Key KeyFromKeycode(std::int32_t keycode);

// Maps an SDL mouse button number (SDL_BUTTON_LEFT...) to our buttons.
MouseButton ButtonFromSdl(std::uint8_t button);

}  // namespace platform
