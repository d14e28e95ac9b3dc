#pragma once
// Recognises the game's blocks in a screenshot by the sprite art itself:
// a block is where every opaque pixel of its sprite shows exactly.

#include <array>
#include <filesystem>
#include <optional>
#include <vector>

#include "tests/e2e/x_display.h"

namespace e2e {

struct Point {
  int x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

inline constexpr int kSpriteCells = 5;  // four colours and the garbage skull

class SpriteArt {
 public:
  // Reads the 96 x 16 sprite strip (an uncompressed 24-bit BMP).
  explicit SpriteArt(const std::filesystem::path& strip);

  // Whether sprite `cell` shows, drawn over a background, with its top-left
  // at (x, y) of the image; it must lie wholly inside.
  bool drawnAt(const Image& image, int x, int y, int cell) const;
  // The sprite drawn at (x, y), if any.
  std::optional<int> cellAt(const Image& image, int x, int y) const;

 private:
  static constexpr int kSize = 16;
  std::array<std::array<std::array<Rgb, kSize>, kSize>, kSpriteCells> pixels_{};
};

// The one sprite art of the game's assets.
const SpriteArt& Sprites();

// The cell code shown at (column, row) of the well in a screenshot of the
// main window: a colour 0..3, 4 for a skull, nothing for an empty cell.
std::optional<int> WellCell(const Image& window, int column, int row);

// Every block of sprite `cell` drawn in the well, wherever it stands (on the
// grid or falling), in well pixels, that lies wholly above well row y `belowY`.
std::vector<Point> WellBlocks(const Image& window, int cell, int belowY);

// The falling pair: the blocks of one colour wholly above the seeded rows,
// in well pixels, topmost first.
std::vector<Point> FallingPair(const Image& window, int colour);
// Two blocks side by side, the left one at well x `leftX`.
bool SideBySide(const std::vector<Point>& pair, int leftX);
// Two blocks one above the other at well x `x`.
bool Stacked(const std::vector<Point>& pair, int x);

}  // namespace e2e
