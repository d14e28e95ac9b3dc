/*
 * Tells window moves two things about the desktop: whether a window manager is running, and where
 * the pointer is on the screen with which buttons held. On X11 both questions go straight to the X
 * server over SDL's own display connection. Elsewhere QueryPointer falls back to SDL's global
 * mouse state, and HasWindowManager answers by subsystem.
 */
#include "platform/window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

namespace platform {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// Reads a WINDOW-typed property; 0 when it is missing.
::Window WindowProperty(Display* display, ::Window of, Atom property) {
  // Only one 32-bit item is requested. A property of any other type, format or count reads as 0,
  // and the returned data is freed in every case.
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  ::Window result = 0;
  if (XGetWindowProperty(display, of, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &remaining, &data) ==
          Success &&
      data && type == XA_WINDOW && format == 32 && count == 1) {
    result = *reinterpret_cast<::Window*>(data);
  }
  if (data) XFree(data);
  return result;
}

// The EWMH check: the root names a child window that names itself back.
bool X11HasWindowManager(Display* display) {
  // Passing True does not create the atom: if it was never interned, no window manager has set it.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == 0) return false;
  const ::Window child = WindowProperty(display, DefaultRootWindow(display), check);
  // Requiring the child to name itself back rules out a property left behind by a window manager
  // that has since exited.
  return child != 0 && WindowProperty(display, child, check) == child;
}

PointerState X11Pointer(Display* display) {
  ::Window root = 0, child = 0;
  int rootX = 0, rootY = 0, x = 0, y = 0;
  unsigned int mask = 0;
  PointerState state;
  // XQueryPointer fails when the pointer is on another screen; the state then stays at 0,0 with no
  // buttons held.
  if (XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask)) {
    state.x = rootX;
    state.y = rootY;
    state.leftHeld = (mask & Button1Mask) != 0;
    // The wheel buttons 4 and 5 count as other buttons too.
    state.otherHeld = (mask & (Button2Mask | Button3Mask | Button4Mask | Button5Mask)) != 0;
  }
  return state;
}
#endif

}  // namespace

PointerState QueryPointer(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    return X11Pointer(info.info.x11.display);
  }
#endif
  PointerState state;
  const Uint32 buttons = SDL_GetGlobalMouseState(&state.x, &state.y);
  state.leftHeld = (buttons & SDL_BUTTON_LMASK) != 0;
  // Any held button besides the left one sets otherHeld.
  state.otherHeld = (buttons & ~SDL_BUTTON_LMASK) != 0;
  return state;
}

bool HasWindowManager(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info)) return false;
  switch (info.subsystem) {
#if defined(SDL_VIDEO_DRIVER_X11)
    case SDL_SYSWM_X11: return X11HasWindowManager(info.info.x11.display);
#endif
    // Under Wayland, moves always go to the compositor.
    case SDL_SYSWM_WAYLAND: return true;
    default: return false;
  }
}

}  // namespace platform
