/*
 * Tests sprite masking, board composition, the gauge and the score label on plain Surfaces.
 * TestStrips builds a 96x16 strip of six 16-pixel cells, each with a distinct inside colour, and
 * BuildSpriteMasks derives the mask km and blackens the key-colour pixels of komasrc. DrawSprite
 * lets the backdrop show where the mask is white, while CopySprite copies the pixels as they are.
 * ComposeBoard draws the backdrop bk, the board's cells and the falling pair into ura for a Game
 * run by a SilentHost.
 */
#include <gtest/gtest.h>

#include "game/game.h"
#include "tests/support/silent_host.h"
#include "ui/board_renderer.h"
#include "ui/sprites.h"

namespace {

using platform::Rect;
using platform::Rgb;
using platform::Surface;

constexpr Rgb Key = ui::KeyColour;
constexpr Rgb Black{0, 0, 0};
constexpr Rgb White{255, 255, 255};
constexpr Rgb Red{255, 0, 0};

// A strip of six cells: cell i has a 1-pixel border of the key colour, a
// black outline pixel at (1,1) and the colour (i*40, 200, 255-i) inside.
// Cell 5 has no key colour at all.
ui::SpriteStrips TestStrips() {
  ui::SpriteStrips strips;
  strips.komasrc = Surface(96, 16);
  for (int cell = 0; cell < 6; ++cell) {
    const Rgb inside{static_cast<std::uint8_t>(cell * 40), 200, static_cast<std::uint8_t>(255 - cell)};
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const bool border = x == 0 || y == 0 || x == 15 || y == 15;
        // Cell 5 keeps its inside colour on the border too, so its mask has no see-through pixel.
        strips.komasrc.setPixel(cell * 16 + x, y, border && cell != 5 ? Key : inside);
      }
    strips.komasrc.setPixel(cell * 16 + 1, 1, Black);
  }
  // The key colour must match exactly for a pixel to turn see-through, so this pixel stays opaque
  // and unchanged.
  strips.komasrc.setPixel(2, 2, Rgb{255, 0, 254});  // one step off the key colour: opaque
  // Must come after every pixel is set, since it reads komasrc and rewrites its key pixels.
  ui::BuildSpriteMasks(strips);
  return strips;
}

TEST(SpriteMasks, TheMaskNotTheColourDecidesWhatShowsThrough) {
  const ui::SpriteStrips strips = TestStrips();
  // In km, white marks see-through pixels and black marks opaque ones.
  EXPECT_EQ(strips.km.pixel(0, 0), White);
  EXPECT_EQ(strips.komasrc.pixel(0, 0), Black) << "key colour becomes black in the keyed strip";
  EXPECT_EQ(strips.km.pixel(1, 1), Black) << "a black outline pixel is opaque";
  EXPECT_EQ(strips.km.pixel(2, 2), Black);
  EXPECT_EQ(strips.komasrc.pixel(2, 2), (Rgb{255, 0, 254})) << "a near-key colour is kept";
  for (int x = 80; x < 96; ++x) EXPECT_EQ(strips.km.pixel(x, 0), Black) << "cell 5 is opaque everywhere";

  const Rgb backdrop{9, 99, 199};
  Surface target(16, 16, backdrop);
  ui::DrawSprite(target, 0, 0, 0, strips);
  EXPECT_EQ(target.pixel(0, 0), backdrop) << "see-through border";
  EXPECT_EQ(target.pixel(1, 1), Black) << "outline drawn black over the backdrop";
  EXPECT_EQ(target.pixel(5, 5), (Rgb{0, 200, 255}));

  Surface preview(16, 16, backdrop);
  // Cell 3's inside is (3*40, 200, 255-3) = (120, 200, 252).
  ui::CopySprite(preview, 3, strips);
  EXPECT_EQ(preview.pixel(0, 0), Black) << "a plain copy shows black where the key colour was";
  EXPECT_EQ(preview.pixel(5, 5), (Rgb{120, 200, 252}));
}

class BoardPicture : public testing::Test {
 protected:
  ui::SpriteStrips strips = TestStrips();
  // 96x208 is 6 columns by 13 visible rows of 16 pixels.
  Surface bk{96, 208, Rgb{0, 25, 80}};
  Surface ura{96, 208};
};

TEST_F(BoardPicture, DrawsCellsGarbageAndThePairOverTheBackdrop) {
  testsupport::SilentHost host;
  game::Game game(host);
  for (int c = 0; c < 6; ++c)
    for (int r = -2; r < 13; ++r) game.board.set(c, r, game::CellEmpty);
  game.board.set(2, 12, 2);
  game.board.set(0, 12, game::CellGarbage);
  game.board.set(4, -1, 1);  // hidden rows are never drawn
  game.BlockA = {48, -10, 1, true};
  game.BlockB = {48, -16, 3, true};  // entirely above the well: invisible

  ui::ComposeBoard(game, strips, bk, ura);

  // Cell (2,12) covers pixels 32..47 by 192..207; strip cell 2's inside is (80, 200, 253).
  EXPECT_EQ(ura.pixel(2 * 16 + 5, 12 * 16 + 5), (Rgb{80, 200, 253})) << "colour 2 shows strip cell 2";
  EXPECT_EQ(ura.pixel(5, 12 * 16 + 5), (Rgb{160, 200, 251})) << "garbage shows strip cell 4";
  EXPECT_EQ(ura.pixel(20, 12 * 16 + 5), (Rgb{0, 25, 80})) << "empty cells show the backdrop";
  // BlockA at Y -10: only its lowest six rows (0..5) show, its bottom border row is see-through.
  EXPECT_EQ(ura.pixel(48 + 5, 0), (Rgb{40, 200, 254}));
  // At Y -10, sprite rows 10..15 land on y 0..5, and row 15 is the key-coloured border.
  EXPECT_EQ(ura.pixel(48 + 5, 5), (Rgb{0, 25, 80}));
  EXPECT_EQ(ura.pixel(48 + 5, 6), (Rgb{0, 25, 80}));
  EXPECT_EQ(ura.pixel(4 * 16 + 5, 5), (Rgb{0, 25, 80}));

  game.BlockB = {48, -8, 3, true};  // overlapping BlockA: BlockB is drawn last
  ui::ComposeBoard(game, strips, bk, ura);
  // BlockB at Y -8 puts its sprite row 10 at y 2, drawn over BlockA.
  EXPECT_EQ(ura.pixel(48 + 5, 2), (Rgb{120, 200, 252}));
  game.BlockB.Falling = false;  // a landed block is drawn from its cell only
  ui::ComposeBoard(game, strips, bk, ura);
  // BlockB's cell is above the well, so only BlockA's sprite row 12 shows at y 2.
  EXPECT_EQ(ura.pixel(48 + 5, 2), (Rgb{40, 200, 254}));
}

struct GaugeCase {
  int period, counter;
};

class Gauge : public testing::TestWithParam<GaugeCase> {};

TEST_P(Gauge, AWhiteBoxFilledRedFromTheLeft) {
  const GaugeCase c = GetParam();
  Surface gauge(28, 9, Rgb{7, 7, 7});
  ui::ComposeGauge(c.period, c.counter, gauge);
  // Period 13 gives 28, the whole surface; period 4 gives 10, with black beyond.
  const int boxWidth = 2 * c.period + 2;
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 28; ++x) {
      Rgb expected = Black;
      if (x < boxWidth) {
        const bool edge = x == 0 || y == 0 || x == boxWidth - 1 || y == 8;
        // Inner column x is red when x <= 2*counter: counter 0 reaches only the white edge at x 0,
        // and counter 13 with period 13 fills up to x 26, the last inner column.
        expected = edge ? White : (x <= 2 * c.counter ? Red : Black);
      }
      ASSERT_EQ(gauge.pixel(x, y), expected) << "at " << x << "," << y << " period " << c.period;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPeriod, Gauge,
                         testing::Values(GaugeCase{13, 0}, GaugeCase{13, 13}, GaugeCase{13, 5}, GaugeCase{11, 10},
                                         GaugeCase{8, 7}, GaugeCase{6, 1}, GaugeCase{4, 3}, GaugeCase{4, 4}),
                         [](const testing::TestParamInfo<GaugeCase>& info) {
                           // Builds a name from both values, so each case gets its own test name.
                           return "Period" + std::to_string(info.param.period) + "Counter" +
                                  std::to_string(info.param.counter);
                         });

TEST(ScoreLabelText, DigitsThenPts) {
  EXPECT_EQ(ui::ScoreLabelText(0), "0 Pts");
  EXPECT_EQ(ui::ScoreLabelText(123456), "123456 Pts");
}

}  // namespace
