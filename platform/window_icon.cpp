// The window's icon on the desktop, from the game's icon picture.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/icon.h"
#include "platform/window.h"

namespace platform {

void Window::setIcon(const IconImage& icon) {
  const int w = icon.colours.width();
  const int h = icon.colours.height();
  if (w <= 0 || h <= 0) return;
  // The icon's mask becomes the alpha channel: see-through pixels get 0.
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(w) * h);
  const auto colours = icon.colours.pixels();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * w + x;
      argb[i] = (colours[i] & 0x00FFFFFFu) | (icon.isOpaque(x, y) ? 0xFF000000u : 0u);
    }
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;  // the window simply keeps the desktop's default icon
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

}  // namespace platform
