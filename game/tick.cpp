#include "game/tick.h"

#include <cstdint>

#include "game/falling_pair.h"
#include "game/game_over.h"
#include "game/rising_stack.h"

namespace game {

namespace {

constexpr std::int32_t StartFallSpeed = 3;
constexpr std::int32_t StartRisePeriod = 13;
constexpr int HiddenRow = -1;

void ClearBoard(Board& board) {
  for (int column = 0; column < WellColumns; ++column)
    for (int row = TopStorageRow; row < WellRows; ++row) board.set(column, row, CellEmpty);
}

// Seeds rows 11 and 12 so that no two side-by-side blocks share a colour.
void SeedBottomRows(Game& game) {
  for (int row = WellRows - 2; row < WellRows; ++row) {
    for (int column = 0; column < WellColumns; ++column) {
      std::int32_t colour = game.random.Next(ColourCount);
      if (column > 0 && colour == game.board.code(column - 1, row)) colour = (colour + 1) % ColourCount;
      game.board.set(column, row, colour);
    }
  }
}

bool HiddenRowOccupied(const Board& board) {
  for (int column = 0; column < WellColumns; ++column)
    if (IsOccupied(board.code(column, HiddenRow))) return true;
  return false;
}

// Runs once for each pair, in the tick that finds it landed and resolved,
// so RiseCounter counts landed pairs and a pair that landed in a drop is
// finished by the next tick.
void FinishPair(Game& game) {
  ++game.RiseCounter;
  if (game.RiseCounter > game.RisePeriod) {
    game.RiseCounter = 0;
    RiseStack(game);
    if (game.Stopped) return;
  }
  if (HiddenRowOccupied(game.board)) {
    EnterGameOver(game);
    return;
  }
  SpawnPair(game);
}

}  // namespace

GameState StateOf(const Game& game) {
  if (!game.Stopped) return GameState::Playing;
  return game.host.TableShown() ? GameState::GameOver : GameState::Ready;
}

void NewGame(Game& game) {
  ++game.GameNumber;
  game.RisePeriod = StartRisePeriod;
  game.FallSpeed = StartFallSpeed;
  game.host.ShowReadyLabels();
  SpawnPair(game);  // before the clear: the new pair takes the colours on show
  game.Stopped = true;
  ClearBoard(game.board);

  game.random.Reseed(game.host.TimeOfDayMs());
  game.NextColourA = game.random.Next(ColourCount);
  game.NextColourB = game.random.Next(ColourCount);
  game.host.DrawPreviews(game.NextColourA, game.NextColourB);

  game.random.Reseed(game.host.TimeOfDayMs());
  SeedBottomRows(game);
  game.host.DrawBoard();
}

void StartPlay(Game& game) {
  game.RiseCounter = 0;
  game.FallSpeed = StartFallSpeed;
  game.Stopped = false;
  game.Score = 0;
  game.host.ShowPlayLabels();
}

void Timer1Timer(Game& game) {
  StepDifficulty(game);

  if (CountBlocks(game.board) == 0 && !game.Stopped) {
    game.host.SetTickEnabled(false);
    EnterGameOver(game);
    game.host.SetTickEnabled(true);
    return;
  }
  game.host.ShowCaption(game.Score);
  if (game.Stopped) return;

  if (game.BlockA.Falling || game.BlockB.Falling) {
    const std::uint32_t number = game.GameNumber;
    if (AdvanceBlocks(game) == -1 || game.Stopped || game.GameNumber != number) return;
  }
  game.host.DrawBoard();
  if (game.Resolving || game.BlockA.Falling || game.BlockB.Falling) return;

  FinishPair(game);
}

}  // namespace game
