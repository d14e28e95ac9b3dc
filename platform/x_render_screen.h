#pragma once
// Puts a window's picture on its X11 window through the X server's RENDER
// extension. Only the picture's own pixels are sent; the server enlarges
// them to the window's zoom (nearest neighbour: every pixel an exact block)
// where it keeps the window's pixels, so a zoomed frame costs the game no
// more than a 1x one, and on a remote display no more bandwidth.

#include <memory>

#include "platform/surface.h"

struct SDL_Window;

namespace platform {

class XRenderScreen {
 public:
  // Nothing where it cannot work (not on X11, a server without RENDER, a
  // window whose visual it has no format for): the window then goes through
  // its SDL surface.
  static std::unique_ptr<XRenderScreen> For(SDL_Window* window, int width, int height);
  ~XRenderScreen();
  XRenderScreen(const XRenderScreen&) = delete;
  XRenderScreen& operator=(const XRenderScreen&) = delete;

  void setZoom(int zoom);
  // Sends `area` of `picture` (of the size given at the start) and has the
  // server draw it enlarged. Returns without waiting for the server.
  void present(const Surface& picture, Rect area);
  // Waits until the server has drawn everything sent so far.
  void finish();

 private:
  struct Handles;
  explicit XRenderScreen(std::unique_ptr<Handles> handles);
  std::unique_ptr<Handles> x_;
};

}  // namespace platform
