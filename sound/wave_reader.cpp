/*
 * Parses a RIFF WAVE byte buffer and turns its PCM samples into mono signed 16-bit samples at
 * kOutputRate. ReadWave checks the RIFF header and walks the chunks in file order. It keeps the
 * most recent "fmt " chunk, decoded by ReadFormat. On the first "data" chunk it checks the data
 * size and hands the chunk to Convert. Convert resamples by linear interpolation between frames
 * that FrameAt has already averaged down to one channel. Every rejected input ends in a WaveError
 * whose message names what is wrong.
 */
#include "sound/wave_reader.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sound {
namespace {

struct Format {
  int channels = 0;
  int rate = 0;
  int bits = 0;
  int block_align = 0;
};

// Assembles four bytes starting at `at`, least significant first; the caller must have checked
// that at + 3 lies inside `b`.
std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 | std::uint32_t{b[at + 2]} << 16 |
         std::uint32_t{b[at + 3]} << 24;
}

std::uint16_t Le16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// Reads id.size() bytes from `at`, so the caller must have checked that many remain, as the chunk
// loop does with its 8-byte header test.
bool IdIs(std::span<const std::uint8_t> b, std::size_t at, std::string_view id) {
  return std::equal(id.begin(), id.end(), b.begin() + static_cast<std::ptrdiff_t>(at),
                    [](char c, std::uint8_t v) { return static_cast<std::uint8_t>(c) == v; });
}

// Only the first 16 bytes are read, so a longer chunk with extension fields is accepted. The rate
// is capped at 1 << 20 before the cast so that a huge declared value still fits an int.
Format ReadFormat(std::span<const std::uint8_t> chunk) {
  if (chunk.size() < 16) throw WaveError("format chunk is shorter than 16 bytes");
  if (Le16(chunk, 0) != 1) throw WaveError("format is not PCM");
  Format f;
  f.channels = Le16(chunk, 2);
  f.rate = static_cast<int>(std::min<std::uint32_t>(Le32(chunk, 4), 1u << 20));
  f.block_align = Le16(chunk, 12);
  f.bits = Le16(chunk, 14);
  if (f.channels != 1 && f.channels != 2) throw WaveError("only mono and stereo are supported");
  if (f.bits != 8 && f.bits != 16) throw WaveError("only 8-bit and 16-bit samples are supported");
  if (f.rate < 1000) throw WaveError("sample rate is out of range");
  // Frame size must agree with the other fields, e.g. stereo 16-bit is 2 * 16 / 8 = 4 bytes;
  // FrameAt and the frame count index by it.
  if (f.block_align != f.channels * f.bits / 8) throw WaveError("block align does not match the format");
  return f;
}

// One frame of the source, mixed down to mono 16 bits.
std::int32_t FrameAt(std::span<const std::uint8_t> data, const Format& f, std::size_t frame) {
  std::int32_t sum = 0;
  const std::size_t at = frame * static_cast<std::size_t>(f.block_align);
  for (int c = 0; c < f.channels; ++c) {
    if (f.bits == 8) {
      // 8-bit samples are unsigned around 128, so 0 maps to -32768 and 255 to 32512.
      sum += (std::int32_t{data[at + c]} - 128) * 256;
    } else {
      sum += static_cast<std::int16_t>(Le16(data, at + 2 * static_cast<std::size_t>(c)));
    }
  }
  // Averages the channels with truncation toward zero, e.g. left 1000 and right -3001 give -1000.
  return sum / f.channels;
}

// Linear interpolation is plenty for short effects that are nearly always
// recorded at the output rate already.
std::vector<std::int16_t> Convert(std::span<const std::uint8_t> data, const Format& f) {
  const std::size_t frames = data.size() / static_cast<std::size_t>(f.block_align);
  // The 64-bit product avoids overflow. For example, 100 frames at 11025 Hz give 200 output
  // frames, while 1 frame at 44100 Hz gives 0 and is raised to 1.
  const auto out_frames = static_cast<std::size_t>(
      std::max<std::uint64_t>(1, std::uint64_t{frames} * kOutputRate / static_cast<std::uint64_t>(f.rate)));
  std::vector<std::int16_t> out(out_frames);
  for (std::size_t i = 0; i < out_frames; ++i) {
    // Output sample i sits at source position i * rate / kOutputRate, split into whole frame j and
    // remainder frac. For example, at 11025 Hz, i = 3 gives j = 1 and frac = 11025, halfway to
    // frame 2.
    const std::uint64_t num = std::uint64_t{i} * static_cast<std::uint64_t>(f.rate);
    const std::size_t j = static_cast<std::size_t>(num / kOutputRate);
    const auto frac = static_cast<std::int64_t>(num % kOutputRate);
    const std::int64_t a = FrameAt(data, f, j);
    // The last source frame has no successor, so it is held rather than read past the data.
    const std::int64_t b = j + 1 < frames ? FrameAt(data, f, j + 1) : a;
    out[i] = static_cast<std::int16_t>(a + (b - a) * frac / kOutputRate);
  }
  return out;
}

}  // namespace

std::vector<std::int16_t> ReadWave(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12) throw WaveError("file is too short for a RIFF header");
  if (!IdIs(bytes, 0, "RIFF")) throw WaveError("not a RIFF file");
  if (!IdIs(bytes, 8, "WAVE")) throw WaveError("RIFF form is not WAVE");
  // The RIFF size counts the bytes after its first 8, so this is the absolute end; any bytes
  // beyond it are ignored.
  const std::uint64_t riff_end = std::uint64_t{Le32(bytes, 4)} + 8;
  if (riff_end > bytes.size()) throw WaveError("file is truncated");

  std::optional<Format> format;
  std::size_t at = 12;
  // A tail shorter than a chunk header ends the walk.
  while (at + 8 <= riff_end) {
    const std::uint64_t size = Le32(bytes, at + 4);
    const std::size_t body = at + 8;
    if (body + size > riff_end) throw WaveError("a chunk runs past the end of the file");
    const auto chunk = bytes.subspan(body, static_cast<std::size_t>(size));
    // A later "fmt " chunk replaces an earlier one; only the first "data" chunk is used, since it
    // returns at once.
    if (IdIs(bytes, at, "fmt ")) {
      format = ReadFormat(chunk);
    } else if (IdIs(bytes, at, "data")) {
      if (!format) throw WaveError("no format chunk before the data chunk");
      if (chunk.empty()) throw WaveError("data chunk is empty");
      if (chunk.size() % static_cast<std::size_t>(format->block_align) != 0) {
        throw WaveError("data size is not a whole number of sample frames");
      }
      return Convert(chunk, *format);
    }
    // Chunks are padded to an even length.
    at = body + static_cast<std::size_t>(size) + (size & 1);
  }
  // Reached only when no "data" chunk was found; the message says whether a format chunk was seen
  // at all.
  throw WaveError(format ? "no data chunk" : "no format chunk");
}

}  // namespace sound
