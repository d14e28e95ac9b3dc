// The picture reader, as the windows call it for every embedded picture.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

#include "fuzz/invariant.h"
#include "platform/surface.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const platform::Surface picture = platform::Surface::FromBmp(std::span(data, size));
    // The size checked before decoding must be the size decoded, or the
    // limits do not bound what a damaged header can make the reader build.
    const std::int64_t width = picture.width(), height = picture.height();
    fuzzing::Require(width > 0 && height > 0, "a picture that reads is not empty");
    fuzzing::Require(width <= platform::kMaxPictureSide && height <= platform::kMaxPictureSide &&
                         width * height <= platform::kMaxPicturePixels,
                     "a picture that reads is within the size limits");
  } catch (const std::runtime_error&) {
    // Refused with a message, as a damaged picture should be.
  }
  return 0;
}
