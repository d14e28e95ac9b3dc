#pragma once
// A retained picture of exact 24-bit colours that the game draws into and
// windows repaint from. Transfers are clipped at both surfaces' edges.

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// How a block transfer combines source pixels with the destination.
enum class RasterOp {
  Copy,  // destination := source
  And,   // destination := destination AND source, channel by channel
  Xor,   // destination := destination XOR source
};

// A picture file claiming more than this is refused as damaged.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{1} << 24;

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, Rgb fill = {});

  // Reads an uncompressed BMP (24-bit, or anything SDL can load, converted
  // to exact 24-bit colour). Throws std::runtime_error on damaged data.
  static Surface FromBmp(std::span<const std::uint8_t> bytes);

  int width() const { return width_; }
  int height() const { return height_; }
  Rgb pixel(int x, int y) const;            // black outside the surface
  void setPixel(int x, int y, Rgb colour);  // ignored outside the surface

  // Copies `from` (an area of `source`) to (x, y) here with `op`.
  void transfer(int x, int y, const Surface& source, Rect from, RasterOp op = RasterOp::Copy);
  // AND with `mask`, then XOR with `image`, both read at `from`, in one
  // pass: the same pixels as the two transfers, for drawing sprites through
  // their masks. `mask` and `image` have the same size.
  void maskedTransfer(int x, int y, const Surface& mask, const Surface& image, Rect from);
  // Nearest-neighbour stretch of `from` onto `to`, by repeating pixels.
  void stretch(Rect to, const Surface& source, Rect from);
  // Fills the rectangle, its right and bottom edges excluded.
  void fill(Rect area, Rgb colour);
  // A 1-pixel line from (x0, y0) towards (x1, y1), the end point excluded;
  // horizontal and vertical lines only.
  void line(int x0, int y0, int x1, int y1, Rgb colour);

  // Pixels as 0x00RRGGBB, row by row, for handing to the screen.
  std::span<const std::uint32_t> pixels() const { return pixels_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

// The smallest rectangle holding every pixel where `before` and `after`
// differ: empty when they are the same, the whole of `after` when their
// sizes differ. What a picture redrawn whole needs to put on screen.
Rect ChangedArea(const Surface& before, const Surface& after);

}  // namespace platform
