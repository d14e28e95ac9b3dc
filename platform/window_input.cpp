// How a window hands events on to its callbacks and controls.
#include <SDL.h>

#include "platform/window.h"
#include "platform/window_manager.h"
#include "platform/zoom.h"

namespace platform {

void Window::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: repaint(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: setActive(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: setActive(false); break;
        case SDL_WINDOWEVENT_LEAVE: mouseLeft(); break;
        case SDL_WINDOWEVENT_CLOSE:
          if (onCloseRequest) onCloseRequest();
          break;
        default: break;
      }
      break;
    case SDL_KEYDOWN: keyDown(event.key.keysym.sym, event.key.repeat != 0); break;
    case SDL_KEYUP: keyUp(event.key.keysym.sym); break;
    case SDL_TEXTINPUT: text(event.text.text); break;
    // Pointer positions in picture pixels from here on.
    case SDL_MOUSEBUTTONDOWN:
      mouseDown(ButtonFromSdl(event.button.button), Unzoom(event.button.x, zoom_), Unzoom(event.button.y, zoom_));
      break;
    case SDL_MOUSEBUTTONUP:
      mouseUp(ButtonFromSdl(event.button.button), Unzoom(event.button.x, zoom_), Unzoom(event.button.y, zoom_));
      break;
    case SDL_MOUSEMOTION: mouseMove(Unzoom(event.motion.x, zoom_), Unzoom(event.motion.y, zoom_)); break;
    default: break;  // composition (SDL_TEXTEDITING) included: we take plain text only
  }
}

void Window::keyDown(std::int32_t keycode, bool repeat) {
  const Key key = KeyFromKeycode(keycode);
  if (onKeyDown) onKeyDown(key, repeat);
  if (focus_ && focus_->visible()) focus_->keyDown(key, repeat);
}

void Window::keyUp(std::int32_t keycode) {
  if (onKeyUp) onKeyUp(KeyFromKeycode(keycode));
}

void Window::text(const char* utf8) {
  if (focus_ && focus_->visible()) focus_->textInput(utf8);
}

Control* Window::controlAt(int x, int y) const {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    if ((*it)->visible() && Contains((*it)->bounds(), x, y)) return it->get();
  }
  return nullptr;
}

void Window::mouseDown(MouseButton button, int x, int y) {
  if (button == MouseButton::Left && Contains(dragArea_, x, y)) {
    // Where a window manager runs the move, SDL's hit test has started it
    // and this press never arrives; otherwise the window follows the
    // pointer from here until the button is let go.
    startSelfMove();
    return;
  }
  Control* target = controlAt(x, y);
  if (!target) return;
  captured_ = target;
  if (target->takesFocus()) focus(*target);
  target->mouseDown(button, x, y);
}

void Window::mouseUp(MouseButton button, int x, int y) {
  if (selfMoving_ && button == MouseButton::Left) {
    followSelfMove();
    selfMoving_ = false;
    SDL_CaptureMouse(SDL_FALSE);
    return;
  }
  Control* target = captured_ ? captured_ : controlAt(x, y);
  captured_ = nullptr;
  if (target) target->mouseUp(button, x, y);
}

void Window::mouseMove(int x, int y) {
  if (selfMoving_) {
    followSelfMove();
    return;
  }
  if (captured_) {
    captured_->mouseMove(x, y);
    return;
  }
  Control* under = controlAt(x, y);
  if (under != hover_) {
    if (hover_) hover_->mouseLeave();
    hover_ = under;
  }
  if (under) under->mouseMove(x, y);
}

void Window::mouseLeft() {
  if (hover_) hover_->mouseLeave();
  hover_ = nullptr;
}

void Window::startSelfMove() {
  const PointerState pointer = QueryPointer(window_);
  moveStartMouse_ = {pointer.x, pointer.y};
  moveStartWindow_ = position();
  selfMoving_ = true;
  SDL_CaptureMouse(SDL_TRUE);
}

void Window::followSelfMove() {
  // Always to where the pointer is now, even when the button has just been
  // let go, so the last stretch of the drag is not lost.
  const PointerState pointer = QueryPointer(window_);
  moveTo({moveStartWindow_.x + pointer.x - moveStartMouse_.x, moveStartWindow_.y + pointer.y - moveStartMouse_.y});
  if (!pointer.leftHeld) {
    selfMoving_ = false;
    SDL_CaptureMouse(SDL_FALSE);
  }
}

}  // namespace platform
