#pragma once
// The few keys the game and its dialog act on; everything else is Other.

#include <cstdint>

namespace platform {

enum class Key { Enter, Left, Right, Up, Down, Backspace, Delete, Home, End, Plus, Minus, Other };

enum class MouseButton { Left, Middle, Right, Other };

// Maps an SDL keycode (SDL_Keycode) to our keys; the keypad's Enter, "+"
// and "-" are Enter, Plus and Minus, and so is "=", which carries "+" on
// US keyboards.
Key KeyFromKeycode(std::int32_t keycode);

// Maps an SDL mouse button number (SDL_BUTTON_LEFT...) to our buttons.
MouseButton ButtonFromSdl(std::uint8_t button);

}  // namespace platform
