#pragma once
// The well and the cells around it.

#include <array>
#include <cassert>
#include <cstdint>

namespace game {

// Cell codes: a colour 0..3, or one of these.
inline constexpr std::int32_t CellEmpty = -1;
inline constexpr std::int32_t CellGarbage = -2;
inline constexpr int ColourCount = 4;

inline constexpr int WellColumns = 6;     // columns 0..5
inline constexpr int WellRows = 13;       // rows 0..12, row 0 at the top
inline constexpr int CellSize = 16;       // pixels per cell side
inline constexpr int TopStorageRow = -2;  // two hidden rows above the well
inline constexpr int StorageColumns = 7;  // column 6 is a border nothing touches
inline constexpr int StorageRows = 16;    // rows -2..13; row 13 is a border

struct Cell {
  std::int32_t column = 0;
  std::int32_t row = 0;
  std::int32_t code = 0;
  bool mark = false;
};

inline bool IsColour(std::int32_t code) { return code >= 0; }
inline bool IsOccupied(std::int32_t code) { return code != CellEmpty; }
inline bool InWell(int column, int row) { return column >= 0 && column < WellColumns && row >= 0 && row < WellRows; }

// Every cell record of columns 0..6 and rows -2..13. It starts zero-filled, as
// the game does at process start: every code is 0 until the first new game.
class Board {
 public:
  Cell& at(int column, int row) {
    assert(column >= 0 && column < StorageColumns);
    assert(row >= TopStorageRow && row < TopStorageRow + StorageRows);
    return cells_[column][row - TopStorageRow];
  }
  const Cell& at(int column, int row) const { return const_cast<Board*>(this)->at(column, row); }

  std::int32_t code(int column, int row) const { return at(column, row).code; }
  void set(int column, int row, std::int32_t code) { at(column, row).code = code; }

 private:
  std::array<std::array<Cell, StorageRows>, StorageColumns> cells_{};
};

// Pixel arithmetic: integer division truncated toward zero, so every Y from
// -15 to 15 lies in row 0 and snapping -5 gives 0.
inline int RowOf(int y) { return y / CellSize; }
inline int ColumnOf(int x) { return x / CellSize; }
inline int SnapToRow(int y) { return RowOf(y) * CellSize; }

// The number of occupied cells of the well (garbage included; the hidden
// rows and the falling pair not).
std::int32_t CountBlocks(const Board& board);

}  // namespace game
