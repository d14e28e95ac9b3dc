#include "platform/video.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <string_view>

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

bool IsWindowSystem(std::string_view driver) { return driver == "x11" || driver == "wayland"; }

// A Wayland compositor is found only through these; without any of them
// the attempt fails anyway, after a complaint of its own on the terminal.
bool MayReachWayland() {
  for (const char* name : {"WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_RUNTIME_DIR"}) {
    const char* value = SDL_getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

// Left to itself, SDL falls back from X11 and Wayland to drivers that show
// nothing, or to the console's graphics device, and an unseen game would
// run until it is killed. Only the window systems are tried, in SDL's own
// order of preference, unless the user or a test names a driver.
void StartVideo() {
  constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (asked != nullptr && *asked != '\0') {
    if (SDL_InitSubSystem(kSubsystems) != 0)
      throw NoDisplay(std::string("cannot start the display: ") + SDL_GetError());
    return;
  }
  std::string tried;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* driver = SDL_GetVideoDriver(i);
    if (driver == nullptr || !IsWindowSystem(driver)) continue;
    if (std::string_view(driver) == "wayland" && !MayReachWayland()) continue;
    // Overrides an empty SDL_VIDEODRIVER, which a plain hint would not.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(kSubsystems) == 0) return;
    tried += (tried.empty() ? "tried " : ", ") + std::string(driver);
  }
  throw NoDisplay("no display to open a window on (" + (tried.empty() ? "no X11 or Wayland driver to try" : tried) +
                  ")");
}

}  // namespace

Video::Video() {
  SetStartupHints();
  StartVideo();
  // Text input is switched on only while an edit box has the focus.
  SDL_StopTextInput();
}

Video::~Video() {
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  SDL_Quit();
}

}  // namespace platform
