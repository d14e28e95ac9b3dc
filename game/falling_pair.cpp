#include "game/falling_pair.h"

#include "game/game_over.h"
#include "game/resolution.h"

namespace game {

namespace {

constexpr int HelpfulBelowBlocks = 7;  // fewer blocks than this may get help
constexpr int HelpSkipRange = 5;       // a draw of 0 in 0..4 skips the help
constexpr int FloorLandingY = 191;

enum class Step { Falling, Landed, EndedGame };

// Y and the cell that takes the colour are given apart: after an overlap
// the colour goes above the row that Y stays in.
void Land(Game& game, FallingBlock& block, int y, int column, int row) {
  block.Falling = false;
  block.Y = y;
  game.board.set(column, row, block.Colour);
}

// The cell a block lands in may already hold its partner, which landed
// there earlier in the same move; the colour then goes one row higher, and
// the rules look no further up than that.
int FreeRowAtOrAbove(const Board& board, int column, int row) {
  return board.code(column, row) == CellEmpty ? row : row - 1;
}

Step MoveDown(Game& game, FallingBlock& block) {
  Board& board = game.board;
  block.Y += game.FallSpeed;
  const int column = ColumnOf(block.X);

  if (IsOccupied(board.code(column, 0)) && block.Y >= SpawnY) {
    block.Falling = false;  // blocked top: the block cannot enter the well
    return Step::EndedGame;
  }
  if (block.Y >= FloorLandingY) {
    Land(game, block, FloorY, column, FreeRowAtOrAbove(board, column, WellRows - 1));
    return Step::Landed;
  }
  const int row = RowOf(block.Y);
  if (IsOccupied(board.code(column, row))) {
    // Overlap: the partner filled this cell after the block last moved. Y
    // keeps this row, which is where the block's group search starts.
    Land(game, block, SnapToRow(block.Y), column, FreeRowAtOrAbove(board, column, row - 1));
    return Step::Landed;
  }
  if (IsOccupied(board.code(column, row + 1))) {
    Land(game, block, SnapToRow(block.Y), column, row);
    return Step::Landed;
  }
  return Step::Falling;
}

// The colour the helpful-colour rule offers: the topmost colour of the
// rightmost column that holds any, or `fallback` when no column does.
std::int32_t HelpfulColour(const Board& board, std::int32_t fallback) {
  std::int32_t colour = fallback;
  for (int column = 0; column < WellColumns; ++column) {
    for (int row = 0; row < WellRows; ++row) {
      if (IsColour(board.code(column, row))) {
        colour = board.code(column, row);
        break;
      }
    }
  }
  return colour;
}

}  // namespace

void SpawnPair(Game& game) {
  game.BlockA.X = SpawnXA;
  game.BlockA.Y = SpawnY;
  game.BlockB.X = SpawnXB;
  game.BlockB.Y = SpawnY;
  game.BlockA.Colour = game.NextColourA;
  game.BlockB.Colour = game.NextColourB;

  game.random.Reseed(game.host.TimeOfDayMs());
  game.NextColourA = game.random.Next(ColourCount);
  game.NextColourB = game.random.Next(ColourCount);

  game.random.Reseed(game.host.TimeOfDayMs());
  if (game.random.Next(HelpSkipRange) >= 1 && CountBlocks(game.board) < HelpfulBelowBlocks) {
    game.NextColourA = HelpfulColour(game.board, game.NextColourA);
    game.NextColourB = game.NextColourA;
  }

  game.host.DrawPreviews(game.NextColourB, game.NextColourA);
  game.BlockA.Falling = true;
  game.BlockB.Falling = true;
}

std::int32_t AdvanceBlocks(Game& game) {
  const std::uint32_t number = game.GameNumber;
  game.Resolving = false;
  FallingBlock* const pair[] = {&game.BlockA, &game.BlockB};
  for (FallingBlock* block : pair) {
    if (!block->Falling) continue;
    switch (MoveDown(game, *block)) {
      case Step::EndedGame: EnterGameOver(game); return -1;
      case Step::Falling: continue;
      case Step::Landed: break;
    }
    game.host.Sleep(LandingPauseMs);
    game.host.LandCue(block == &game.BlockA ? Lander::BlockA : Lander::BlockB);
    if (!game.BlockA.Falling && !game.BlockB.Falling) {
      ResolvePair(game);
      if (game.GameNumber != number) return 0;  // the pair now is the next game's
    }
  }
  game.host.DrawBoard();
  return 0;
}

}  // namespace game
