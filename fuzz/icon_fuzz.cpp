// The icon reader, as the main window calls it for its desktop icon.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

#include "platform/icon.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    platform::ReadIcon(std::span(data, size));
  } catch (const std::runtime_error&) {
    // Refused with a message, as a damaged icon should be.
  }
  return 0;
}
