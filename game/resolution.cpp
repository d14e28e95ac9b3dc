#include "game/resolution.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "game/group_search.h"

namespace game {

namespace {

constexpr int SettlePasses = 13;
constexpr std::int32_t FirstClearPointsPerBlock = 4;

// Scores saturate rather than wrap: a long game must never turn negative.
void AddScore(Game& game, std::int64_t points) {
  const std::int64_t total = static_cast<std::int64_t>(game.Score) + points;
  game.Score = static_cast<std::int32_t>(std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max()));
}

// Returns whether the game is still the one whose clears are being shown:
// events handled in the pump may have begun the next (see GameNumber).
bool ShowAndPump(Game& game) {
  const std::uint32_t number = game.GameNumber;
  game.host.DrawBoard();
  game.host.PumpEvents();
  return game.GameNumber == number;
}

bool PauseAndSettle(Game& game) {
  game.host.Sleep(ClearPauseMs);
  SettleBoard(game);
  return ShowAndPump(game);
}

// One chain pass clears one group only, the first met from the bottom row
// up, so groups that one settle formed side by side score as successive
// links of the chain. Returns whether it cleared; the caller shows it.
bool ClearFirstChainGroup(Game& game) {
  for (int row = WellRows - 1; row >= 0; --row) {
    for (int column = 0; column < WellColumns; ++column) {
      if (MarkGroup(game, column, row) < SmallestGroup) continue;
      const std::int32_t removed = RemoveMarked(game);
      AddScore(game, ChainPoints(removed, game.ChainCount));
      game.host.ClearCue();
      game.RiseCounter = 0;
      ++game.ChainCount;
      return true;
    }
  }
  return false;
}

// Shows a first clear, then runs the chain passes until one clears
// nothing. Returns false, having stopped where it was, when a new game was
// begun while a clear was shown: the board is then that game's.
bool ShowClearAndChain(Game& game) {
  if (!ShowAndPump(game) || !PauseAndSettle(game)) return false;
  game.ChainCount = 1;
  for (;;) {
    const bool cleared = ClearFirstChainGroup(game);
    if (cleared && !ShowAndPump(game)) return false;
    if (!PauseAndSettle(game)) return false;
    if (!cleared) return true;
  }
}

// Returns false when a new game was begun in the middle of it.
bool ResolveFrom(Game& game, const FallingBlock& block) {
  if (MarkGroup(game, ColumnOf(block.X), RowOf(block.Y)) < SmallestGroup) return true;

  game.Resolving = true;
  const std::int32_t removed = RemoveMarked(game);
  AddScore(game, static_cast<std::int64_t>(FirstClearPointsPerBlock) * removed);
  game.host.ClearCue();
  const bool sameGame = ShowClearAndChain(game);
  game.Resolving = false;
  return sameGame;
}

}  // namespace

std::int32_t ChainPoints(std::int32_t removed, std::int32_t chainCount) {
  const auto squared = static_cast<std::int64_t>(std::llround(std::pow(4.0 * removed, 2.0)));
  const std::int64_t points = squared * 4 * chainCount;
  return static_cast<std::int32_t>(std::min<std::int64_t>(points, std::numeric_limits<std::int32_t>::max()));
}

void ResolvePair(Game& game) {
  if (ResolveFrom(game, game.BlockA)) ResolveFrom(game, game.BlockB);
}

void SettleBoard(Game& game) {
  Board& board = game.board;
  for (int pass = 0; pass < SettlePasses; ++pass) {
    for (int column = 0; column < WellColumns; ++column) {
      for (int row = 0; row < WellRows - 1; ++row) {
        if (IsOccupied(board.code(column, row)) && board.code(column, row + 1) == CellEmpty) {
          board.set(column, row + 1, board.code(column, row));
          board.set(column, row, CellEmpty);
        }
      }
    }
  }
}

}  // namespace game
