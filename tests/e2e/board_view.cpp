/*
 * Finds the game's block sprites in screenshots by comparing pixels with the sprite strip loaded
 * from the asset directory. SpriteArt decodes the first five 16-pixel cells of a 24-bit BMP, and
 * all callers share one copy through Sprites(). drawnAt matches one cell at one spot and skips
 * key-coloured pixels, so any background may show through. WellCell checks a grid position, and
 * WellBlocks scans every pixel row of each column so it also finds blocks between grid rows.
 * FallingPair, SideBySide and Stacked turn those hits into checks on where the falling pair
 * stands.
 */
#include "tests/e2e/board_view.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "tests/e2e/layout.h"

#ifndef GLOOMTIDE_ASSET_DIR
#error "GLOOMTIDE_ASSET_DIR must name the directory of the game's art"
#endif

namespace e2e {

namespace {

// Pixels of this colour in the art are transparent: drawnAt does not compare them with the
// screenshot.
constexpr Rgb kKey{255, 0, 255};

// Reads an unsigned little-endian number of `bytes` bytes starting at `at`, last byte first, so
// the bytes 0x36 0x00 give 54. The caller must keep at + bytes within the string.
std::uint32_t Le(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

}  // namespace

SpriteArt::SpriteArt(const std::filesystem::path& strip) {
  std::ifstream in(strip, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // 54 bytes is the BMP file header plus the basic info header, which hold all the fields read
  // below.
  if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0) throw std::runtime_error("not a BMP: " + strip.string());
  const std::uint32_t offset = Le(bytes, 10, 4);
  const auto width = static_cast<std::int32_t>(Le(bytes, 18, 4));
  const auto height = static_cast<std::int32_t>(Le(bytes, 22, 4));
  // Offset 28 holds the bits per pixel. The strip must be wide enough for every cell side by side,
  // and a zero height has no rows.
  if (Le(bytes, 28, 2) != 24 || width < kSize * kSpriteCells || height == 0) {
    throw std::runtime_error("unexpected sprite strip: " + strip.string());
  }
  const int rows = height < 0 ? -height : height;
  // BMP rows are padded to a multiple of four bytes: a width of 97 needs 291 bytes per row, which
  // rounds up to 292.
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  for (int y = 0; y < kSize; ++y) {
    const int stored = height > 0 ? rows - 1 - y : y;  // bottom-up unless the height is negative
    for (int x = 0; x < kSize * kSpriteCells; ++x) {
      const std::size_t at = offset + stored * stride + static_cast<std::size_t>(x) * 3;
      if (at + 2 >= bytes.size()) throw std::runtime_error("short sprite strip");
      // Pixels are stored blue, green, red. x / kSize picks the cell and x % kSize the column
      // inside it.
      pixels_[x / kSize][y][x % kSize] =
          Rgb{static_cast<std::uint8_t>(bytes[at + 2]), static_cast<std::uint8_t>(bytes[at + 1]),
              static_cast<std::uint8_t>(bytes[at])};
    }
  }
}

bool SpriteArt::drawnAt(const Image& image, int x, int y, int cell) const {
  // Both corners are checked so that every at() call below stays inside the image.
  if (!image.contains(x, y) || !image.contains(x + kSize - 1, y + kSize - 1)) return false;
  for (int sy = 0; sy < kSize; ++sy) {
    for (int sx = 0; sx < kSize; ++sx) {
      const Rgb art = pixels_[cell][sy][sx];
      if (art != kKey && image.at(x + sx, y + sy) != art) return false;
    }
  }
  return true;
}

std::optional<int> SpriteArt::cellAt(const Image& image, int x, int y) const {
  for (int cell = 0; cell < kSpriteCells; ++cell) {
    if (drawnAt(image, x, y, cell)) return cell;
  }
  return std::nullopt;
}

const SpriteArt& Sprites() {
  // The strip is loaded on the first call only, and a missing or malformed file makes that call
  // throw.
  static const SpriteArt art(std::filesystem::path(GLOOMTIDE_ASSET_DIR) / "sprites.bmp");
  return art;
}

std::optional<int> WellCell(const Image& window, int column, int row) {
  // Grid cells are kCell apart from the board's origin, so row and column map straight to the
  // sprite's top-left corner.
  return Sprites().cellAt(window, layout::kBoard.x + column * layout::kCell, layout::kBoard.y + row * layout::kCell);
}

std::vector<Point> WellBlocks(const Image& window, int cell, int belowY) {
  // Blocks fall in whole columns, so only the column lines are searched.
  std::vector<Point> found;
  for (int column = 0; column < layout::kColumns; ++column) {
    const int x = layout::kBoard.x + column * layout::kCell;
    // Every y is tried, not just multiples of kCell, because a falling block can stand between
    // grid rows.
    for (int y = 0; y + layout::kCell <= belowY; ++y) {
      if (Sprites().drawnAt(window, x, layout::kBoard.y + y, cell)) found.push_back({column * layout::kCell, y});
    }
  }
  return found;
}

std::vector<Point> FallingPair(const Image& window, int colour) {
  auto blocks = WellBlocks(window, colour, layout::kFirstSeededRow * layout::kCell);
  // Sorting by y puts the topmost block first, which Stacked relies on.
  std::sort(blocks.begin(), blocks.end(), [](Point a, Point b) { return a.y < b.y; });
  return blocks;
}

bool SideBySide(const std::vector<Point>& pair, int leftX) {
  return pair.size() == 2 && pair[0].y == pair[1].y && std::min(pair[0].x, pair[1].x) == leftX &&
         std::max(pair[0].x, pair[1].x) == leftX + layout::kCell;
}

bool Stacked(const std::vector<Point>& pair, int x) {
  // pair[1] must be exactly one cell below pair[0], so the pair has to come topmost first, as
  // FallingPair gives it.
  return pair.size() == 2 && pair[0].x == x && pair[1].x == x && pair[1].y == pair[0].y + layout::kCell;
}

}  // namespace e2e
