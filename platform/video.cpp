#include "platform/video.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

constexpr const char* kAppName = "gloomtide";

// Everything here must be in place before the video subsystem starts.
void SetStartupHints() {
  // On X11 the window class (WM_CLASS) comes from this variable, falling
  // back to the executable's name; the desktop groups and names us by it.
  setenv("SDL_VIDEO_X11_WMCLASS", kAppName, 1);
  SDL_SetHint(SDL_HINT_APP_NAME, kAppName);
  // A small game should not keep the screen saver away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Closing the last shown window is a close request of that window, not a
  // second, separate quit request.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // No input-method composition: the name box takes plain characters.
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "0");
  SDL_SetHint(SDL_HINT_IME_INTERNAL_EDITING, "1");
  // Windows draw through their own surface in software. Left to itself,
  // SDL backs that surface with an OpenGL renderer on X11, which on a
  // machine without a GPU driver loads a software GL stack: some 80 MB and
  // a quarter of a second before the first frame.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A click that activates a window also acts on it.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
}

}  // namespace

Video::Video() {
  SetStartupHints();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(std::string("Cannot start the display: ") + SDL_GetError());
  }
  // Text input is switched on only while an edit box has the focus.
  SDL_StopTextInput();
}

Video::~Video() {
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  SDL_Quit();
}

}  // namespace platform
