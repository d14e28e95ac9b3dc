#include "platform/screen_copy.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/control.h"

namespace platform {

namespace {

#if defined(__SSE2__)
// Four pixels at a time, widened with shuffles into whole 16-byte stores.
void WidenBy2(const std::uint32_t* source, int count, std::uint32_t* target) {
  int i = 0;
  for (; i + 4 <= count; i += 4, target += 8) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target), _mm_unpacklo_epi32(four, four));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target + 4), _mm_unpackhi_epi32(four, four));
  }
  for (; i < count; ++i, target += 2) target[0] = target[1] = source[i];
}

void WidenBy3(const std::uint32_t* source, int count, std::uint32_t* target) {
  int i = 0;
  for (; i + 4 <= count; i += 4, target += 12) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target), _mm_shuffle_epi32(four, 0x40));      // a a a b
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target + 4), _mm_shuffle_epi32(four, 0xA5));  // b b c c
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target + 8), _mm_shuffle_epi32(four, 0xFE));  // c d d d
  }
  for (; i < count; ++i, target += 3) target[0] = target[1] = target[2] = source[i];
}

// Wider blocks: each pixel broadcast, stored 16 bytes at a time.
void WidenByMany(const std::uint32_t* source, int count, int zoom, std::uint32_t* target) {
  for (int i = 0; i < count; ++i, target += zoom) {
    const __m128i pixel = _mm_set1_epi32(static_cast<int>(source[i]));
    int j = 0;
    for (; j + 4 <= zoom; j += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(target + j), pixel);
    for (; j < zoom; ++j) target[j] = source[i];
  }
}
#else
void WidenBy2(const std::uint32_t* source, int count, std::uint32_t* target) {
  for (int i = 0; i < count; ++i) target[2 * i] = target[2 * i + 1] = source[i];
}
void WidenBy3(const std::uint32_t* source, int count, std::uint32_t* target) {
  for (int i = 0; i < count; ++i) target[3 * i] = target[3 * i + 1] = target[3 * i + 2] = source[i];
}
void WidenByMany(const std::uint32_t* source, int count, int zoom, std::uint32_t* target) {
  for (int i = 0; i < count; ++i) std::fill_n(target + i * zoom, zoom, source[i]);
}
#endif

// One row of the picture widened `zoom` times into `width` target pixels;
// a block cut by the end of the row is cut.
void Widen(const std::uint32_t* source, int zoom, std::uint32_t* target, int width) {
  const int whole = width / zoom;
  switch (zoom) {
    case 1: std::memcpy(target, source, static_cast<std::size_t>(whole) * 4); break;
    case 2: WidenBy2(source, whole, target); break;
    case 3: WidenBy3(source, whole, target); break;
    default: WidenByMany(source, whole, zoom, target); break;
  }
  if (whole * zoom < width) std::fill(target + whole * zoom, target + width, source[whole]);
}

}  // namespace

Rect Zoomed(Rect area, int zoom) { return {area.x * zoom, area.y * zoom, area.w * zoom, area.h * zoom}; }

void CopyToScreen(const Surface& from, Rect area, SDL_Surface* to, int zoom) {
  if (!to || zoom < 1) return;
  area = Intersect(area, {0, 0, from.width(), from.height()});
  // Clipped on the screen: the picture's area starts at a whole block, so
  // only the right and bottom blocks can be cut.
  const Rect target = Intersect(Zoomed(area, zoom), {0, 0, to->w, to->h});
  if (IsEmpty(target)) return;
  if (SDL_MUSTLOCK(to) && SDL_LockSurface(to) != 0) return;

  const bool native = to->format->format == SDL_PIXELFORMAT_XRGB8888;
  const int bytesPerPixel = to->format->BytesPerPixel;
  const std::size_t rowBytes = static_cast<std::size_t>(target.w) * bytesPerPixel;
  auto* const screen = static_cast<std::uint8_t*>(to->pixels) + target.x * bytesPerPixel;
  // Our top byte is zero, which an alpha-carrying layout would take for
  // fully transparent; the converter treats the source as opaque XRGB.
  std::vector<std::uint32_t> converted(native ? 0 : static_cast<std::size_t>(target.w));

  // Each picture row is widened once into the first screen row of its
  // blocks, which is then copied whole into the rows below it.
  for (int y = target.y; y < target.y + target.h;) {
    const int pictureRow = y / zoom;
    const std::uint32_t* source = from.pixels().data() + pictureRow * from.width() + target.x / zoom;
    std::uint8_t* first = screen + y * to->pitch;
    if (native) {
      Widen(source, zoom, reinterpret_cast<std::uint32_t*>(first), target.w);
    } else {
      Widen(source, zoom, converted.data(), target.w);
      SDL_ConvertPixels(target.w, 1, SDL_PIXELFORMAT_XRGB8888, converted.data(), target.w * 4, to->format->format,
                        first, to->pitch);
    }
    const int end = std::min((pictureRow + 1) * zoom, target.y + target.h);
    for (int row = y + 1; row < end; ++row) std::memcpy(screen + row * to->pitch, first, rowBytes);
    y = end;
  }
  if (SDL_MUSTLOCK(to)) SDL_UnlockSurface(to);
}

}  // namespace platform
