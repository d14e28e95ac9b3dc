#pragma once
// Reads the application icon: a Windows .ico file whose first image is an
// uncompressed bitmap (1, 4 or 8 bits with a palette, or 24/32 bits) with
// its AND mask.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/surface.h"

namespace platform {

struct IconImage {
  Surface colours;
  // One flag per pixel, row by row from the top: false where the AND mask
  // makes the pixel see-through.
  std::vector<bool> opaque;

  bool isOpaque(int x, int y) const {
    return x >= 0 && y >= 0 && x < colours.width() && y < colours.height() &&
           opaque[static_cast<std::size_t>(y) * colours.width() + x];
  }
};

// Throws std::runtime_error with a clear message on damaged data.
IconImage ReadIcon(std::span<const std::uint8_t> bytes);

}  // namespace platform
