/*
 * Translates SDL keycodes and SDL mouse button numbers into the platform's Key and MouseButton
 * values, and maps anything not listed to Other.
 */
#include "platform/keys.h"

#include <SDL.h>

namespace platform {

Key KeyFromKeycode(std::int32_t keycode) {
  switch (keycode) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_RETURN2: return Key::Enter;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    // Plus, equals and keypad plus all give Plus, so no Shift is needed where "+" shares the "="
    // key.
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS: return Key::Plus;
    case SDLK_MINUS:
    case SDLK_KP_MINUS: return Key::Minus;
    case SDLK_p: return Key::P;
    default: return Key::Other;
  }
}

// Only the left, middle and right buttons are mapped; any other button becomes Other.
MouseButton ButtonFromSdl(std::uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    default: return MouseButton::Other;
  }
}

}  // namespace platform
