/*
 * Thin SDL wrappers: a pause that ignores zero or negative waits, and an error box with no parent
 * window.
 */
#include "platform/system.h"

#include <SDL.h>

namespace platform {

void SleepMs(int milliseconds) {
  if (milliseconds > 0) SDL_Delay(static_cast<Uint32>(milliseconds));
}

void ShowErrorBox(const std::string& title, const std::string& message) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

}  // namespace platform
