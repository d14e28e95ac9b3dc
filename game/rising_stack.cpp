#include "game/rising_stack.h"

#include <algorithm>
#include <cstdint>

#include "game/game_over.h"

namespace game {

namespace {

struct DifficultyStep {
  std::int32_t fallSpeed;  // the speed that applies this row
  std::int32_t risePeriod;
  std::int32_t riseCounterCap;
};

// Each cap is one less than the new period, so a step never makes the very
// next landed pair raise the stack.
constexpr DifficultyStep DifficultyTable[] = {
    {5, 11, 10},
    {8, 8, 7},
    {12, 6, 5},
    {MaxFallSpeed + 1, 4, 3},
};

void ApplyDifficultyStep(Game& game) {
  // Every speed past the top counts as the last row and is held at the top.
  const std::int32_t trigger = std::min(game.FallSpeed, MaxFallSpeed + 1);
  game.FallSpeed = std::min(game.FallSpeed, MaxFallSpeed);
  for (const DifficultyStep& step : DifficultyTable) {
    if (step.fallSpeed != trigger) continue;
    game.RisePeriod = step.risePeriod;
    game.RiseCounter = std::min(game.RiseCounter, step.riseCounterCap);
  }
}

bool TopRowOccupied(const Board& board) {
  for (int column = 0; column < WellColumns; ++column)
    if (IsOccupied(board.code(column, 0))) return true;
  return false;
}

}  // namespace

void StepDifficulty(Game& game) {
  ++game.LevelTicks;
  if (game.LevelTicks < TicksPerLevel) return;
  game.LevelTicks = 0;
  ++game.FallSpeed;
  ApplyDifficultyStep(game);
}

void RiseStack(Game& game) {
  Board& board = game.board;
  if (TopRowOccupied(board)) {
    EnterGameOver(game);
    game.host.DrawBoard();
    return;
  }
  for (int column = 0; column < WellColumns; ++column) {
    for (int row = 0; row < WellRows - 1; ++row) {
      if (board.code(column, row) != CellEmpty) continue;
      board.set(column, row, board.code(column, row + 1));
      board.set(column, row + 1, CellEmpty);
    }
  }
  for (int column = 0; column < WellColumns; ++column)
    if (board.code(column, WellRows - 1) == CellEmpty) board.set(column, WellRows - 1, CellGarbage);
  game.host.DrawBoard();
  game.host.RiseCue();
}

}  // namespace game
