/*
 * Keeps each picture as packed 0x00RRGGBB values in one row-major vector of width × height
 * entries. Every drawing call first turns its coordinates into an in-range span (ClipTransfer for
 * copies, ClipArea for filled areas) and then works row by row on raw pointers into that vector.
 * When a surface is both the source and the destination, the call works from a copy, so no pixel
 * is overwritten before it is read. FromBmp checks the file's headers before SDL decodes it, and
 * ChangedArea finds the bounding box of the pixels that differ between two frames.
 */
#include "platform/surface.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

// Example: Rgb{0x12, 0x34, 0x56} packs to 0x00123456, and Unpack reverses it by dropping all but
// the low byte of each shift.
constexpr std::uint32_t Pack(Rgb c) {
  return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | std::uint32_t{c.b};
}

constexpr Rgb Unpack(std::uint32_t p) {
  return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p)};
}

// The part of a transfer that lies inside both surfaces.
struct Span2D {
  // Both corners are moved by the same amount during clipping, so dx - sx and dy - sy stay as the
  // caller gave them.
  int dx = 0, dy = 0;  // destination corner
  int sx = 0, sy = 0;  // source corner
  int w = 0, h = 0;
};

// Clips one axis: shrinks [pos, pos+len) to [0, limit), moving `other`
// along. 64-bit so that far-off coordinates cannot overflow.
void ClipAxis(std::int64_t& pos, std::int64_t& other, std::int64_t& len, int limit) {
  // Example: pos = -3, other = 10, len = 8, limit = 20 gives pos 0, other 13, len 5. With pos = 18
  // and len 5, the next line cuts len to 2. A len of zero or less means nothing is left.
  if (pos < 0) {
    other -= pos;
    len += pos;
    pos = 0;
  }
  len = std::min(len, limit - pos);
}

// Clips the source axes first and then the destination axes, and each step moves the matching
// corner of the other surface. Example: x = -2, from = {0, 0, 10, 10}, both surfaces 10 × 10 and 5
// × 5: the destination clip gives dx 0, sx 2, w 8, which is then cut to 5. Callers test w == 0 for
// an empty result.
Span2D ClipTransfer(int x, int y, Rect from, int srcW, int srcH, int dstW, int dstH) {
  std::int64_t dx = x, dy = y, sx = from.x, sy = from.y, w = from.w, h = from.h;
  if (w <= 0 || h <= 0) return {};
  ClipAxis(sx, dx, w, srcW);
  ClipAxis(sy, dy, h, srcH);
  ClipAxis(dx, sx, w, dstW);
  ClipAxis(dy, sy, h, dstH);
  if (w <= 0 || h <= 0) return {};
  return {static_cast<int>(dx), static_cast<int>(dy), static_cast<int>(sx),
          static_cast<int>(sy), static_cast<int>(w),  static_cast<int>(h)};
}

// The part of `area` inside a surface, as half-open bounds.
struct Bounds {
  int x0, y0, x1, y1;
};

// Negative sizes count as zero, and each edge is clamped into [0, size], so x0 >= x1 or y0 >= y1
// means empty. Example: {-5, 2, 10, 3} on an 8-wide surface gives x0 0, x1 5. An area wholly to
// the right gives x0 = x1 = width.
Bounds ClipArea64(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, int width, int height) {
  auto clamp = [](std::int64_t v, int hi) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, hi)); };
  w = std::max<std::int64_t>(w, 0);
  h = std::max<std::int64_t>(h, 0);
  return {clamp(x, width), clamp(y, height), clamp(x + w, width), clamp(y + h, height)};
}

Bounds ClipArea(Rect area, int width, int height) { return ClipArea64(area.x, area.y, area.w, area.h, width, height); }

void FillBounds(std::vector<std::uint32_t>& pixels, int width, const Bounds& b, std::uint32_t value) {
  // An empty row range needs no test here, because the loop below simply does not run.
  if (b.x0 >= b.x1) return;
  for (int y = b.y0; y < b.y1; ++y) {
    auto row = pixels.begin() + static_cast<std::ptrdiff_t>(y) * width;
    std::fill(row + b.x0, row + b.x1, value);
  }
}

// Blocks of eight give the compiler a fixed-size body it turns into vector
// code; the sprites are 16 wide, so the tail loop rarely runs.
template <typename Combine>
void CombineRows(std::uint32_t* __restrict__ dst, int dstStride, const std::uint32_t* __restrict__ src, int srcStride,
                 int w, int h, Combine combine) {
  for (int row = 0; row < h; ++row) {
    // __restrict__ promises that the rows do not overlap; transfer keeps that promise by
    // snapshotting a source that is also the destination.
    std::uint32_t* __restrict__ d = dst + static_cast<std::ptrdiff_t>(row) * dstStride;
    const std::uint32_t* __restrict__ s = src + static_cast<std::ptrdiff_t>(row) * srcStride;
    int i = 0;
    for (; i + 8 <= w; i += 8) {
      for (int k = 0; k < 8; ++k) d[i + k] = combine(d[i + k], s[i + k]);
    }
    for (; i < w; ++i) d[i] = combine(d[i], s[i]);
  }
}

// The AND and the XOR of a sprite in one pass: each destination pixel is
// read and written once instead of twice.
void MaskRows(std::uint32_t* __restrict__ dst, int dstStride, const std::uint32_t* __restrict__ mask,
              const std::uint32_t* __restrict__ image, int srcStride, int w, int h) {
  for (int row = 0; row < h; ++row) {
    std::uint32_t* __restrict__ d = dst + static_cast<std::ptrdiff_t>(row) * dstStride;
    const std::uint32_t* __restrict__ m = mask + static_cast<std::ptrdiff_t>(row) * srcStride;
    const std::uint32_t* __restrict__ v = image + static_cast<std::ptrdiff_t>(row) * srcStride;
    int i = 0;
    for (; i + 8 <= w; i += 8) {  // whole blocks of 8 let the compiler vectorise
      for (int k = 0; k < 8; ++k) d[i + k] = (d[i + k] & m[i + k]) ^ v[i + k];
    }
    for (; i < w; ++i) d[i] = (d[i] & m[i]) ^ v[i];
  }
}

// Sanity checks on the headers before SDL sees them, so a damaged size
// field is refused with a clear message instead of a huge allocation.
void CheckBmpHeader(std::span<const std::uint8_t> b) {
  auto u16 = [&](std::size_t at) { return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8); };
  auto u32 = [&](std::size_t at) { return u16(at) | (u16(at + 2) << 16); };
  // 26 bytes cover every field the old core header reads. The larger headers need 54 bytes, which
  // is the 14-byte file header plus 40.
  if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') {
    throw std::runtime_error("BMP picture is damaged: not a BMP file");
  }
  const std::uint32_t headerSize = u32(14);
  std::int64_t width = 0, height = 0;
  std::uint32_t bits = 0, compression = 0;
  if (headerSize == 12) {
    // The old core header's sizes are unsigned, and its rows run bottom up.
    width = u16(18);
    height = u16(20);
    bits = u16(24);
  } else if (headerSize >= 40 && b.size() >= 54) {
    width = static_cast<std::int32_t>(u32(18));
    height = static_cast<std::int32_t>(u32(22));
    bits = u16(28);
    compression = u32(30);
  } else {
    throw std::runtime_error("BMP picture is damaged: unknown or truncated header");
  }
  // A negative height marks rows stored top down, so only its magnitude is checked.
  height = std::abs(height);
  if (width <= 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
      width * height > kMaxPicturePixels) {
    throw std::runtime_error("BMP picture is damaged: impossible size " + std::to_string(width) + " x " +
                             std::to_string(height));
  }
  // Compression values 0, 3 and 6 store plain rows, so only these can have their length checked.
  // Compressed data is left to SDL.
  const bool uncompressed = compression == 0 || compression == 3 || compression == 6;
  if (uncompressed) {
    // Each row is rounded up to whole 4-byte words. Example: width 3 at 24 bits gives (72 + 31) /
    // 32 × 4 = 12 bytes. Byte 10 holds the offset of the pixel data.
    const std::int64_t stride = (width * bits + 31) / 32 * 4;
    const std::int64_t pixelsAt = u32(10);
    if (bits == 0 || pixelsAt + stride * height > static_cast<std::int64_t>(b.size())) {
      throw std::runtime_error("BMP picture is damaged: pixel data truncated");
    }
  }
}

}  // namespace

Surface::Surface(int width, int height, Rgb fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Pack(fill)) {
  // A surface with one side zero gets both sides set to zero, so a 0 × N surface is never kept.
  // The vector is already empty in that case.
  if (width_ == 0 || height_ == 0) width_ = height_ = 0;
}

Surface Surface::FromBmp(std::span<const std::uint8_t> bytes) {
  CheckBmpHeader(bytes);
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (rw == nullptr) throw std::runtime_error(std::string("BMP picture: ") + SDL_GetError());
  // The second argument of SDL_LoadBMP_RW makes SDL close rw itself, whether loading succeeds or
  // fails.
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(SDL_LoadBMP_RW(rw, 1), SDL_FreeSurface);
  if (!loaded) {
    throw std::runtime_error(std::string("BMP picture is damaged: ") + SDL_GetError());
  }
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> exact(
      SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB888, 0), SDL_FreeSurface);
  if (!exact) {
    throw std::runtime_error(std::string("BMP picture cannot be converted: ") + SDL_GetError());
  }
  Surface result(exact->w, exact->h);
  const auto* base = static_cast<const std::uint8_t*>(exact->pixels);
  // Rows are copied one at a time because the converted surface's pitch may exceed width × 4
  // bytes.
  for (int y = 0; y < result.height_; ++y) {
    std::memcpy(&result.pixels_[static_cast<std::size_t>(y) * result.width_],
                base + static_cast<std::ptrdiff_t>(y) * exact->pitch,
                static_cast<std::size_t>(result.width_) * sizeof(std::uint32_t));
  }
  // RGB888 is 0x00RRGGBB already, but keep the unused byte clean.
  for (auto& p : result.pixels_) p &= 0x00FFFFFFu;
  return result;
}

Rgb Surface::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return Unpack(pixels_[static_cast<std::size_t>(y) * width_ + x]);
}

void Surface::setPixel(int x, int y, Rgb colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = Pack(colour);
}

void Surface::transfer(int x, int y, const Surface& source, Rect from, RasterOp op) {
  const Span2D s = ClipTransfer(x, y, from, source.width_, source.height_, width_, height_);
  if (s.w == 0) return;
  // Only the clipped span is snapshotted. The second call clips again, which changes nothing, and
  // then applies op from the copy.
  if (&source == this) {
    // Overlapping areas of one surface: work from a snapshot of the source.
    Surface copy(s.w, s.h);
    copy.transfer(0, 0, source, {s.sx, s.sy, s.w, s.h});
    transfer(s.dx, s.dy, copy, {0, 0, s.w, s.h}, op);
    return;
  }
  std::uint32_t* dst = pixels_.data() + static_cast<std::ptrdiff_t>(s.dy) * width_ + s.dx;
  const std::uint32_t* src = source.pixels_.data() + static_cast<std::ptrdiff_t>(s.sy) * source.width_ + s.sx;
  switch (op) {
    case RasterOp::Copy:
      // Rows are not contiguous unless the span is full width, so the copy goes one memcpy per
      // row.
      for (int row = 0; row < s.h; ++row) {
        std::memcpy(dst + static_cast<std::ptrdiff_t>(row) * width_,
                    src + static_cast<std::ptrdiff_t>(row) * source.width_,
                    static_cast<std::size_t>(s.w) * sizeof(std::uint32_t));
      }
      break;
    case RasterOp::And:
      CombineRows(dst, width_, src, source.width_, s.w, s.h, [](std::uint32_t d, std::uint32_t v) { return d & v; });
      break;
    case RasterOp::Xor:
      CombineRows(dst, width_, src, source.width_, s.w, s.h, [](std::uint32_t d, std::uint32_t v) { return d ^ v; });
      break;
  }
}

void Surface::maskedTransfer(int x, int y, const Surface& mask, const Surface& image, Rect from) {
  // The fast path reads both sources at the same offset `first` and needs none of them to alias
  // the destination. Any other case uses the two plain transfers, which give the same pixels.
  if (&mask == this || &image == this || mask.width_ != image.width_ || mask.height_ != image.height_) {
    transfer(x, y, mask, from, RasterOp::And);
    transfer(x, y, image, from, RasterOp::Xor);
    return;
  }
  // The span is clipped against image only. The same-size check above makes it valid for mask as
  // well.
  const Span2D s = ClipTransfer(x, y, from, image.width_, image.height_, width_, height_);
  const std::ptrdiff_t first = static_cast<std::ptrdiff_t>(s.sy) * image.width_ + s.sx;
  MaskRows(pixels_.data() + static_cast<std::ptrdiff_t>(s.dy) * width_ + s.dx, width_, mask.pixels_.data() + first,
           image.pixels_.data() + first, image.width_, s.w, s.h);
}

void Surface::stretch(Rect to, const Surface& source, Rect from) {
  if (to.w <= 0 || to.h <= 0 || from.w <= 0 || from.h <= 0) return;
  if (&source == this) {
    // The whole source is copied, because `from` and `to` may overlap in any way.
    Surface copy = source;
    stretch(to, copy, from);
    return;
  }
  const Bounds b = ClipArea(to, width_, height_);
  for (int y = b.y0; y < b.y1; ++y) {
    // Destination pixel i takes source pixel floor(i * from / to): each
    // source pixel repeats, with no smoothing.
    const std::int64_t sy = from.y + (std::int64_t{y} - to.y) * from.h / to.h;
    // y is at least to.y, because b.y0 is clamped up from to.y, so the integer division rounds
    // down. Example: from.h = 4 and to.h = 8 give offsets 0, 0, 1, 1, 2, 2, 3, 3. Rows mapped
    // outside the source are left as they are.
    if (sy < 0 || sy >= source.height_) continue;
    const std::uint32_t* srcRow = source.pixels_.data() + sy * source.width_;
    std::uint32_t* dstRow = pixels_.data() + static_cast<std::ptrdiff_t>(y) * width_;
    for (int x = b.x0; x < b.x1; ++x) {
      const std::int64_t sx = from.x + (std::int64_t{x} - to.x) * from.w / to.w;
      if (sx >= 0 && sx < source.width_) dstRow[x] = srcRow[sx];
    }
  }
}

void Surface::fill(Rect area, Rgb colour) {
  FillBounds(pixels_, width_, ClipArea(area, width_, height_), Pack(colour));
}

void Surface::line(int x0, int y0, int x1, int y1, Rgb colour) {
  if (x0 == x1 && y0 == y1) return;  // only the excluded end point
  // Example: x0 = 5, x1 = 2 on one row starts the fill at 3 with length 3, covering 3, 4 and 5, so
  // the start is drawn and the end is not.
  if (x0 == x1 || y0 == y1) {
    // The usual case, clipped in one go. The end point is the excluded one,
    // so a line drawn upwards or leftwards covers (end, start].
    auto from = [](int a, int b) { return a <= b ? std::int64_t{a} : std::int64_t{b} + 1; };
    auto length = [](int a, int b) { return std::abs(std::int64_t{b} - a); };
    const Bounds b = ClipArea64(from(x0, x1), from(y0, y1), x0 == x1 ? 1 : length(x0, x1),
                                y0 == y1 ? 1 : length(y0, y1), width_, height_);
    FillBounds(pixels_, width_, b, Pack(colour));
    return;
  }
  // Bresenham steps from the start towards the end, which is not drawn.
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int stepX = x0 < x1 ? 1 : -1, stepY = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  while (x0 != x1 || y0 != y1) {
    setPixel(x0, y0, colour);
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x0 += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y0 += stepY;
    }
  }
}

Rect ChangedArea(const Surface& before, const Surface& after) {
  const int width = after.width();
  const int height = after.height();
  if (before.width() != width || before.height() != height) return {0, 0, width, height};
  const auto row = [width](const Surface& s, int y) {
    return s.pixels().subspan(static_cast<std::size_t>(y) * width, width);
  };
  const auto same = [&](int y) { return std::ranges::equal(row(before, y), row(after, y)); };
  int top = 0;
  while (top < height && same(top)) ++top;
  // All rows are the same, which gives the empty Rect.
  if (top == height) return {};
  // This scan always stops by row top at the latest, because row top differs.
  int bottom = height - 1;
  while (same(bottom)) --bottom;
  int left = width;
  int right = -1;
  for (int y = top; y <= bottom; ++y) {
    const auto a = row(before, y);
    const auto b = row(after, y);
    // Each row searches only the columns that could still widen the box: left of `left` and right
    // of `right`. Example: differences at (3, 1) and (7, 4) give {3, 1, 5, 4}.
    for (int x = 0; x < left; ++x) {
      if (a[x] != b[x]) {
        left = x;
        break;
      }
    }
    for (int x = width - 1; x > right; --x) {
      if (a[x] != b[x]) {
        right = x;
        break;
      }
    }
  }
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace platform
