// The recordings reader, as the mixer calls it when a wave is opened.
#include <cstddef>
#include <cstdint>
#include <span>

#include "sound/wave_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    sound::ReadWave(std::span(data, size));
  } catch (const sound::WaveError&) {
    // Refused with a message, as a damaged recording should be; any other
    // exception escapes and counts as a finding.
  }
  return 0;
}
