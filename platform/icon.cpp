/*
 * Decodes the first image of a Windows .ico file into a colour surface and a per-pixel opacity
 * mask. Reader bounds-checks every little-endian read. ReadLayout validates the file header and
 * the image's bitmap header and works out where the palette, the colour rows and the mask rows
 * lie. ReadIcon then walks the rows pixel by pixel through ColourAt, and any inconsistency throws
 * through Damaged.
 */
#include "platform/icon.h"

#include <cstddef>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

[[noreturn]] void Damaged(const std::string& why) { throw std::runtime_error("icon is damaged: " + why); }

// Little-endian reads that refuse to run past the end of the data.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint32_t u8(std::size_t at) const { return need(at, 1), bytes_[at]; }
  std::uint32_t u16(std::size_t at) const { return u8(at) | (u8(at + 1) << 8); }
  std::uint32_t u32(std::size_t at) const { return u16(at) | (u16(at + 2) << 16); }
  std::int32_t i32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }
  void need(std::size_t at, std::size_t count) const {
    // The check compares count against size minus at, so a huge offset or count cannot wrap the
    // sum past it.
    if (at > bytes_.size() || count > bytes_.size() - at) Damaged("data truncated");
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

struct Layout {
  int width = 0, height = 0, bits = 0;
  std::size_t palette = 0, paletteSize = 0, colours = 0, mask = 0;
  std::size_t colourStride = 0, maskStride = 0;
};

// Finds the parts of the first image from its directory entry and header.
Layout ReadLayout(const Reader& in) {
  // An icon file starts with a reserved zero and type 1. The first directory entry begins at byte
  // 6, and its image offset lies 12 bytes into that entry.
  if (in.u16(0) != 0 || in.u16(2) != 1) Damaged("not an icon file");
  if (in.u16(4) == 0) Damaged("no images");
  const std::size_t image = in.u32(6 + 12);
  in.need(image, 4);
  if (in.u32(image) == 0x474E5089u) Damaged("PNG-compressed images are not supported");
  const std::uint32_t headerSize = in.u32(image);
  if (headerSize < 40) Damaged("unknown bitmap header");
  Layout l;
  l.width = in.i32(image + 4);
  const std::int32_t doubleHeight = in.i32(image + 8);
  l.bits = static_cast<int>(in.u16(image + 14));
  // The stored height covers the colour rows and the mask rows together, so it must be even; 64
  // gives an image 32 pixels high.
  if (l.width < 1 || l.width > 256 || doubleHeight < 2 || doubleHeight > 512 || doubleHeight % 2 != 0) {
    Damaged("impossible size");
  }
  l.height = doubleHeight / 2;
  if (in.u32(image + 16) != 0) Damaged("compressed bitmaps are not supported");
  if (l.bits != 1 && l.bits != 4 && l.bits != 8 && l.bits != 24 && l.bits != 32) {
    Damaged("unsupported colour depth " + std::to_string(l.bits));
  }
  if (l.bits <= 8) {
    const std::uint32_t used = in.u32(image + 32);
    // A count of zero means a full palette, for example 16 entries at 4 bits.
    l.paletteSize = used != 0 ? used : (1u << l.bits);
    if (l.paletteSize > (1u << l.bits)) Damaged("palette too large");
  }
  l.palette = image + headerSize;
  l.colours = l.palette + 4 * l.paletteSize;
  // Rows are padded to four bytes. A 10-pixel row at 4 bits holds 40 bits, which rounds up to 64
  // bits, or 8 bytes; its mask row takes 4 bytes.
  l.colourStride = (static_cast<std::size_t>(l.width) * l.bits + 31) / 32 * 4;
  l.mask = l.colours + l.colourStride * l.height;
  l.maskStride = (static_cast<std::size_t>(l.width) + 31) / 32 * 4;
  // The mask is the last part of the image, so this confirms the whole image fits before any pixel
  // is read.
  in.need(l.mask, l.maskStride * l.height);
  return l;
}

Rgb ColourAt(const Reader& in, const Layout& l, std::size_t row, int x) {
  if (l.bits >= 24) {
    // Bytes are stored in blue, green, red order, and at 32 bits the fourth byte is skipped.
    const std::size_t at = row + static_cast<std::size_t>(x) * (l.bits / 8);
    return {static_cast<std::uint8_t>(in.u8(at + 2)), static_cast<std::uint8_t>(in.u8(at + 1)),
            static_cast<std::uint8_t>(in.u8(at))};
  }
  const std::size_t bit = static_cast<std::size_t>(x) * l.bits;
  const std::uint32_t byte = in.u8(row + bit / 8);
  // Pixels are packed from the high bits down. At 4 bits, x 3 is bit 12, which is the second byte
  // shifted by 0, giving its low nibble.
  const std::uint32_t index = (byte >> (8 - l.bits - bit % 8)) & ((1u << l.bits) - 1);
  if (index >= l.paletteSize) Damaged("colour index outside the palette");
  const std::size_t at = l.palette + 4 * index;
  return {static_cast<std::uint8_t>(in.u8(at + 2)), static_cast<std::uint8_t>(in.u8(at + 1)),
          static_cast<std::uint8_t>(in.u8(at))};
}

}  // namespace

IconImage ReadIcon(std::span<const std::uint8_t> bytes) {
  const Reader in(bytes);
  const Layout l = ReadLayout(in);
  IconImage icon{Surface(l.width, l.height), std::vector<bool>(static_cast<std::size_t>(l.width) * l.height)};
  for (int y = 0; y < l.height; ++y) {
    // Rows are stored from the bottom up.
    const std::size_t stored = static_cast<std::size_t>(l.height - 1 - y);
    const std::size_t colourRow = l.colours + stored * l.colourStride;
    const std::size_t maskRow = l.mask + stored * l.maskStride;
    for (int x = 0; x < l.width; ++x) {
      icon.colours.setPixel(x, y, ColourAt(in, l, colourRow, x));
      // A set mask bit marks a see-through pixel, and mask bits run from the high bit of each
      // byte.
      const bool clear = (in.u8(maskRow + x / 8) >> (7 - x % 8)) & 1u;
      icon.opaque[static_cast<std::size_t>(y) * l.width + x] = !clear;
    }
  }
  return icon;
}

}  // namespace platform
