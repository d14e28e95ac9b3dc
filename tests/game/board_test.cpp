/*
 * Checks a new Board's zero state, that CountBlocks counts only the visible well, and how RowOf
 * and SnapToRow turn pixel heights into rows and row tops.
 */
#include <gtest/gtest.h>

#include "game/board.h"
#include "tests/game/board_text.h"

namespace {

using namespace game;

TEST(Board, StartsZeroFilledLikeTheProcess) {
  Board board;
  EXPECT_EQ(board.code(0, TopStorageRow), 0);
  EXPECT_EQ(board.code(6, 13), 0);
  EXPECT_FALSE(board.at(3, 5).mark);
}

TEST(Board, CountBlocksCountsTheWellOnly) {
  Board board;
  gametest::FillBoard(board, R"(
      ..#...
      ##0#.#)");
  EXPECT_EQ(CountBlocks(board), 6) << "garbage counts as a block";

  gametest::FillBoard(board, "");
  board.set(2, -1, 1);
  board.set(4, -2, CellGarbage);
  EXPECT_EQ(CountBlocks(board), 0) << "the hidden rows are not counted";
}

struct RowCase {
  int y, row, snapped;
};

TEST(Board, PixelsTruncateTowardZero) {
  // Truncation toward zero puts -1 to -15 in row 0 along with 0 to 15, so row 0 spans 31 pixels.
  // For example, -20 gives row -1, snapped to -16.
  const RowCase cases[] = {
      {-1, 0, 0},     {-5, 0, 0}, {-15, 0, 0}, {-16, -1, -16}, {-20, -1, -16}, {-31, -1, -16},
      {-32, -2, -32}, {15, 0, 0}, {37, 2, 32}, {191, 11, 176}, {192, 12, 192},
  };
  for (const RowCase& c : cases) {
    EXPECT_EQ(RowOf(c.y), c.row) << "Y " << c.y;
    EXPECT_EQ(SnapToRow(c.y), c.snapped) << "Y " << c.y;
  }
}

}  // namespace
