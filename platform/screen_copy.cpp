#include "platform/screen_copy.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/control.h"

namespace platform {

void CopyToScreen(const Surface& from, Rect area, SDL_Surface* to) {
  if (!to) return;
  area = Intersect(Intersect(area, {0, 0, from.width(), from.height()}), {0, 0, to->w, to->h});
  if (IsEmpty(area)) return;
  if (SDL_MUSTLOCK(to) && SDL_LockSurface(to) != 0) return;

  const std::uint32_t* source = from.pixels().data() + area.y * from.width() + area.x;
  const int sourcePitch = from.width() * 4;
  auto* target = static_cast<std::uint8_t*>(to->pixels) + area.y * to->pitch + area.x * to->format->BytesPerPixel;
  if (to->format->format == SDL_PIXELFORMAT_XRGB8888) {
    for (int row = 0; row < area.h; ++row) {
      std::memcpy(target + row * to->pitch, source + row * from.width(), static_cast<std::size_t>(area.w) * 4);
    }
  } else {
    // Our top byte is zero, which an alpha-carrying layout would take for
    // fully transparent; the converter treats the source as opaque XRGB.
    SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_XRGB8888, source, sourcePitch, to->format->format, target,
                      to->pitch);
  }
  if (SDL_MUSTLOCK(to)) SDL_UnlockSurface(to);
}

}  // namespace platform
