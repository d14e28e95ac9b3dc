/*
 * Finds a group of same-coloured cells breadth-first through the game's shared SearchQueue, and
 * empties it. MarkGroup resets every mark and stamps each cell with its own column and row. It
 * then seeds the queue from the start cell and marks cells as they leave the queue. RemoveMarked
 * empties the marked cells and any garbage touching them. The marks stay on the board between the
 * two calls, so RemoveMarked acts on the group the last MarkGroup found.
 */
#include "game/group_search.h"

namespace game {

namespace {

void ClearMarks(Board& board) {
  for (int column = 0; column < WellColumns; ++column) {
    for (int row = 0; row < WellRows; ++row) {
      Cell& cell = board.at(column, row);
      cell.mark = false;
      // These are refreshed on every search because the search reads each queued cell's own column
      // and row to find its neighbours.
      cell.column = column;
      cell.row = row;
    }
  }
}

std::int32_t CountMarked(const Board& board) {
  std::int32_t count = 0;
  for (int column = 0; column < WellColumns; ++column)
    for (int row = 0; row < WellRows; ++row)
      if (board.at(column, row).mark) ++count;
  return count;
}

}  // namespace

void EnqueueNeighbours(Game& game, int column, int row, std::int32_t colour) {
  if (!IsColour(colour)) return;
  Board& board = game.board;
  auto consider = [&](int c, int r) {
    // InWell is tested first, so board.code is never read outside the well.
    if (InWell(c, r) && board.code(c, r) == colour) game.SearchQueue.push_back(&board.at(c, r));
  };
  consider(column - 1, row);
  consider(column, row - 1);
  consider(column + 1, row);
  consider(column, row + 1);
}

std::int32_t MarkGroup(Game& game, int column, int row) {
  Board& board = game.board;
  ClearMarks(board);
  if (!InWell(column, row) || !IsColour(board.code(column, row))) return 0;

  game.SearchQueue.clear();
  Cell& start = board.at(column, row);
  const std::int32_t colour = start.code;
  start.mark = true;
  EnqueueNeighbours(game, column, row, colour);
  while (!game.SearchQueue.empty()) {
    Cell& next = *game.SearchQueue.front();
    // A cell reached from two marked neighbours sits in the queue twice, and the mark makes its
    // second visit do nothing.
    if (!next.mark) {
      next.mark = true;
      EnqueueNeighbours(game, next.column, next.row, colour);
    }
    game.SearchQueue.pop_front();
  }

  std::int32_t count = CountMarked(board);
  if (count == 1) {
    start.mark = false;  // a lone block is no group
    count = 0;
  }
  game.SearchQueue.clear();
  return count;
}

std::int32_t RemoveMarked(Game& game) {
  Board& board = game.board;
  std::int32_t removed = 0;
  for (int column = 0; column < WellColumns; ++column) {
    for (int row = 0; row < WellRows; ++row) {
      Cell& cell = board.at(column, row);
      if (!cell.mark) continue;
      cell.mark = false;
      cell.code = CellEmpty;
      ++removed;
      // Garbage goes only by edge contact with a cleared block.
      const int neighbours[4][2] = {{column - 1, row}, {column + 1, row}, {column, row - 1}, {column, row + 1}};
      for (const auto& [c, r] : neighbours)
        if (InWell(c, r) && board.code(c, r) == CellGarbage) board.set(c, r, CellEmpty);
    }
  }
  return removed;
}

}  // namespace game
