/*
 * Builds a 32 x 32, 8-bit icon byte by byte and checks that ReadIcon returns each pixel's palette
 * colour and see-through state. It also checks that ReadIcon throws std::runtime_error for every
 * shortened copy and for each of a set of single damaged fields. The expected pixels come from the
 * same helpers that write the bytes, so the data and the checks cannot drift apart.
 */
#include "platform/icon.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace platform {
namespace {

constexpr int kSide = 32;

Rgb PaletteColour(int i) {
  return {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i / 2)};
}
// Adding 7 per row shifts the pattern between rows, so a reader that swapped or flipped rows would
// pick other palette entries. The result always stays within 0..255.
int IndexAt(int x, int y) { return (x + 7 * y) % 256; }
bool ClearAt(int x, int y) { return x < y || x == 31; }  // see-through in the AND mask

// A 32 x 32, 8-bit icon: directory, one entry, header, 256-entry palette,
// colour rows and AND-mask rows, both stored bottom row first.
std::vector<std::uint8_t> MakeIcon() {
  std::vector<std::uint8_t> b;
  auto put8 = [&](int v) { b.push_back(static_cast<std::uint8_t>(v)); };
  auto put16 = [&](std::uint32_t v) { put8(v & 0xFF), put8((v >> 8) & 0xFF); };
  auto put32 = [&](std::uint32_t v) { put16(v & 0xFFFF), put16(v >> 16); };
  // The sizes add up as a 40-byte header, 1024 bytes of palette, 1024 one-byte indices and 32 mask
  // rows of 4 bytes, giving 2216.
  const std::uint32_t imageSize = 40 + 256 * 4 + kSide * kSide + kSide * 4;
  put16(0), put16(1), put16(1);
  // The offset of 22 points just past the 6-byte directory and this 16-byte entry.
  put8(kSide), put8(kSide), put8(0), put8(0), put16(1), put16(8), put32(imageSize), put32(22);
  // The height is doubled because it covers the colour rows and the mask rows together.
  put32(40), put32(kSide), put32(2 * kSide), put16(1), put16(8);
  put32(0), put32(kSide * kSide), put32(0), put32(0), put32(0), put32(0);
  for (int i = 0; i < 256; ++i) {
    const Rgb c = PaletteColour(i);
    put8(c.b), put8(c.g), put8(c.r), put8(0);
  }
  for (int y = kSide - 1; y >= 0; --y) {
    for (int x = 0; x < kSide; ++x) put8(IndexAt(x, y));
  }
  for (int y = kSide - 1; y >= 0; --y) {
    for (int byte = 0; byte < 4; ++byte) {
      int bits = 0;
      // Bits are shifted in from the left, so each byte's most significant bit is its leftmost
      // pixel. 32 pixels fill exactly 4 bytes, so rows need no padding.
      for (int bit = 0; bit < 8; ++bit) bits = (bits << 1) | (ClearAt(8 * byte + bit, y) ? 1 : 0);
      put8(bits);
    }
  }
  return b;
}

TEST(Icon, ReadsColoursAndMask) {
  const IconImage icon = ReadIcon(MakeIcon());
  ASSERT_EQ(icon.colours.width(), kSide);
  ASSERT_EQ(icon.colours.height(), kSide);
  ASSERT_EQ(icon.opaque.size(), std::size_t{kSide * kSide});
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      ASSERT_EQ(icon.colours.pixel(x, y), PaletteColour(IndexAt(x, y))) << x << ", " << y;
      ASSERT_EQ(icon.isOpaque(x, y), !ClearAt(x, y)) << x << ", " << y;
    }
  }
}

TEST(Icon, RefusesEveryTruncation) {
  const auto good = MakeIcon();
  // Every prefix, down to the empty one, must throw, so the reader has to check lengths right up
  // to the last mask byte.
  for (std::size_t size = 0; size < good.size(); ++size) {
    const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_THROW(ReadIcon(cut), std::runtime_error) << size;
  }
}

TEST(Icon, RefusesDamagedHeaders) {
  struct Case {
    const char* name;
    std::size_t at;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {"cursor, not icon", 2, {2, 0}},
      {"no images", 4, {0, 0}},
      {"image past the end", 18, {0xFF, 0xFF, 0, 0}},
      {"PNG image", 22, {0x89, 'P', 'N', 'G'}},
      {"small header", 22, {12, 0, 0, 0}},
      {"zero width", 26, {0, 0, 0, 0}},
      {"odd double height", 30, {63, 0, 0, 0}},
      {"16-bit colour", 36, {16, 0}},
      {"compressed", 38, {1, 0, 0, 0}},
      {"palette too large", 54, {0, 2, 0, 0}},
      {"index outside a short palette", 54, {16, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    auto bytes = MakeIcon();
    // Each case overwrites one field of an otherwise good icon, so that field alone decides the
    // refusal.
    std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.at));
    EXPECT_THROW(ReadIcon(bytes), std::runtime_error) << c.name;
  }
}

}  // namespace
}  // namespace platform
