/*
 * Counts the well's occupied cells, garbage included, leaving out the hidden rows.
 */
#include "game/board.h"

namespace game {

std::int32_t CountBlocks(const Board& board) {
  std::int32_t count = 0;
  // A zero-filled board counts all 6 x 13 = 78 cells.
  for (int column = 0; column < WellColumns; ++column)
    for (int row = 0; row < WellRows; ++row)
      if (IsOccupied(board.code(column, row))) ++count;
  return count;
}

}  // namespace game
