#pragma once
// What the window move needs to know of the desktop: whether a window
// manager runs moves, and where the pointer is on the screen right now.

struct SDL_Window;

namespace platform {

// True on X11 when an EWMH window manager is running, and on Wayland;
// false when nobody would answer a move request (bare X server, dummy).
bool HasWindowManager(SDL_Window* window);

struct PointerState {
  int x = 0, y = 0;  // on the screen
  bool leftHeld = false;
  bool otherHeld = false;  // any other button
};

// Asks the display server itself: SDL's own global mouse state can lag
// behind (it misses synthetic input, for one).
PointerState QueryPointer(SDL_Window* window);

}  // namespace platform
