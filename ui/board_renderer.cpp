/*
 * Draws the well into the board surface and the rise gauge into its own surface, using the sprite
 * strips for the blocks. ComposeBoard starts from the backdrop on every call, so nothing from an
 * earlier frame survives. ComposeGauge likewise refills the whole gauge before drawing its units.
 */
#include "ui/board_renderer.h"

namespace ui {

using game::CellGarbage;
using game::WellColumns;
using game::WellRows;
using platform::Rect;
using platform::Rgb;

namespace {

constexpr Rgb Black{0, 0, 0};
constexpr Rgb White{255, 255, 255};
constexpr Rgb Red{255, 0, 0};

// One pass over the well. With garbage false it draws cells whose code is a colour, using that
// code as the strip cell; with garbage true it draws only CellGarbage cells, all with
// GarbageSprite.
void DrawCells(const game::Board& board, const SpriteStrips& strips, platform::Surface& ura, bool garbage) {
  for (int row = 0; row < WellRows; ++row) {
    for (int column = 0; column < WellColumns; ++column) {
      const std::int32_t code = board.code(column, row);
      if (garbage ? code == CellGarbage : game::IsColour(code))
        DrawSprite(ura, column * game::CellSize, row * game::CellSize, garbage ? GarbageSprite : code, strips);
    }
  }
}

void DrawFalling(const game::FallingBlock& block, const SpriteStrips& strips, platform::Surface& ura) {
  if (block.Falling) DrawSprite(ura, block.X, block.Y, block.Colour, strips);
}

// The first `units` units of the gauge: two 1-pixel columns each, rows 1
// to 7, side by side from column 1, so one fill draws them all.
void FillGaugeUnits(platform::Surface& gauge, int units, Rgb colour) {
  // Skipping zero or negative counts keeps the fill from getting an empty or negative width. Three
  // units fill 6 columns, x 1 to 6.
  if (units > 0) gauge.fill(Rect{1, 1, 2 * units, GaugeHeight - 2}, colour);
}

}  // namespace

void ComposeBoard(const game::Game& game, const SpriteStrips& strips, const platform::Surface& bk,
                  platform::Surface& ura) {
  ura.transfer(0, 0, bk, Rect{0, 0, bk.width(), bk.height()});
  DrawCells(game.board, strips, ura, false);
  DrawCells(game.board, strips, ura, true);
  DrawFalling(game.BlockA, strips, ura);
  DrawFalling(game.BlockB, strips, ura);
}

void ComposeGauge(std::int32_t risePeriod, std::int32_t riseCounter, platform::Surface& deathbarura) {
  deathbarura.fill(Rect{0, 0, deathbarura.width(), deathbarura.height()}, Black);
  deathbarura.fill(Rect{0, 0, GaugeWidth(risePeriod), GaugeHeight}, White);
  FillGaugeUnits(deathbarura, risePeriod, Black);
  FillGaugeUnits(deathbarura, riseCounter, Red);
}

std::string ScoreLabelText(std::int32_t score) { return std::to_string(score) + " Pts"; }

}  // namespace ui
