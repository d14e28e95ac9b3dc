#include "input/keys.h"

#include <algorithm>
#include <cstdint>

#include "game/falling_pair.h"
#include "game/pause.h"
#include "game/tick.h"

namespace input {

namespace {

using game::CellEmpty;
using game::CellSize;
using game::ColumnOf;
using game::RowOf;

constexpr int LeftWallX = 0;
constexpr int RightWallX = 80;

bool IsFree(const game::Game& game, int column, int row) { return game.board.code(column, row) == CellEmpty; }

// Shifting tests one cell only: beside the leading block, in the row below
// BlockA's top row, whatever the pair's orientation.
void Shift(game::Game& game, int dx) {
  auto& a = game.BlockA;
  auto& b = game.BlockB;
  const int leadingX = dx < 0 ? std::min(a.X, b.X) : std::max(a.X, b.X);
  const int targetX = leadingX + dx;
  if (targetX < LeftWallX || targetX > RightWallX) return;
  if (!IsFree(game, ColumnOf(targetX), RowOf(a.Y) + 1)) return;
  a.X += dx;
  b.X += dx;
  game.host.DrawBoard();
}

// The order in which a turn tries the sides, by where BlockB is now, so
// BlockB goes a quarter turn clockwise or on to the next free side.
struct TurnRule {
  int dx, dy;  // BlockB's offset from BlockA
  int attempts[3];
};
constexpr TurnRule TurnTable[] = {
    {0, CellSize, {StepLeft, StepAbove, StepRight}},    // below
    {0, -CellSize, {StepRight, StepBelow, StepLeft}},   // above
    {CellSize, 0, {StepBelow, StepLeft, StepAbove}},    // right
    {-CellSize, 0, {StepAbove, StepRight, StepBelow}},  // left
};

void Turn(game::Game& game) {
  const auto& a = game.BlockA;
  const auto& b = game.BlockB;
  for (const TurnRule& rule : TurnTable) {
    if (b.X - a.X != rule.dx || b.Y - a.Y != rule.dy) continue;
    for (int direction : rule.attempts)
      if (TryStep(game, direction)) break;
    break;
  }
  game.host.DrawBoard();
}

void Drop(game::Game& game) {
  const std::uint32_t number = game.GameNumber;
  while ((game.BlockA.Falling || game.BlockB.Falling) && game.GameNumber == number)
    if (game::AdvanceBlocks(game) == -1) break;
  game.host.DrawBoard();
  game::StartAskedPause(game);
}

}  // namespace

bool TryStep(game::Game& game, int direction) {
  const auto& a = game.BlockA;
  int x = a.X;
  int y = a.Y;
  int testColumn = ColumnOf(a.X);
  int testRow = RowOf(a.Y) + 1;
  switch (direction) {
    case StepLeft:
      if (a.X - CellSize < LeftWallX) return false;
      x = a.X - CellSize;
      testColumn = ColumnOf(x);
      break;
    case StepAbove:
      // The cell under BlockA: the cells above a falling block are always free.
      y = a.Y - CellSize;
      testRow = RowOf(a.Y + CellSize);
      break;
    case StepRight:
      if (a.X + CellSize > RightWallX) return false;
      x = a.X + CellSize;
      testColumn = ColumnOf(x);
      break;
    case StepBelow:
      if (a.Y + CellSize >= game::FloorY) return false;
      y = a.Y + CellSize;
      break;
    default: return false;
  }
  if (!IsFree(game, testColumn, testRow)) return false;
  game.BlockB.X = x;
  game.BlockB.Y = y;
  return true;
}

void FormKeyDown(game::Game& game, int key) {
  if (game::IsPaused(game)) return;  // a paused game takes no keys
  const bool bothFalling = game.BlockA.Falling && game.BlockB.Falling;
  const bool eitherFalling = game.BlockA.Falling || game.BlockB.Falling;
  if (game.Stopped) {
    if (key != KeyEnter) return;
    if (game.host.TableShown()) {
      game.RiseCounter = 0;
      game::NewGame(game);
    } else {
      game::StartPlay(game);
    }
    return;
  }
  if (game.Resolving) return;
  if (key == KeyUp && bothFalling) {
    Turn(game);
  } else if (key == KeyDown && eitherFalling) {
    Drop(game);
  } else if (key == KeyLeft && bothFalling) {
    Shift(game, -CellSize);
  } else if (key == KeyRight && bothFalling) {
    Shift(game, CellSize);
  }
}

}  // namespace input
