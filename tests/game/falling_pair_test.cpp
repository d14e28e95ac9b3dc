/*
 * Checks how the falling pair is spawned and brought down. SpawnPair hands the preview colours to
 * BlockA and BlockB, places them above the well and rolls new previews from a RandomSource
 * reseeded with the host clock, with a helpful-colour rule for nearly empty wells. AdvanceBlocks
 * moves both blocks by FallSpeed, lands them, cues the host and resolves clears once both are
 * down. Each test draws the well with SetWell, positions blocks with Place, and compares the well
 * text and the FakeHost log.
 */
#include <gtest/gtest.h>

#include "game/falling_pair.h"
#include "tests/game/fixture.h"

namespace {

using namespace game;
using gametest::GameTest;
using Log = std::vector<std::string>;

class FallingPair : public GameTest {
 protected:
  // A clock whose reseed makes the helpful-colour draw come out as wanted.
  std::int64_t ClockWithHelpDraw(bool skipHelp) {
    // Counts t up from 0 and returns the first reading whose fresh reseed makes the first Next(5)
    // come out 0 exactly when skipHelp is set. The test then puts that reading in host.clock, so
    // SpawnPair's own reseed sees the same draw; the loop has no bound of its own.
    for (std::int64_t t = 0;; ++t) {
      RandomSource r;
      r.Reseed(t);
      if ((r.Next(5) == 0) == skipHelp) return t;
    }
  }
};

TEST_F(FallingPair, SpawnHandsOverThePreviewColoursAndRollsNewOnes) {
  SetWell("0123#0\n123012\n012301");  // 18 blocks: no help
  game.NextColourA = 2;
  game.NextColourB = 3;
  SpawnPair(game);

  // With 16-pixel cells, X 48 and 32 are columns 3 and 2, and Y -16 is hidden row -1, one row
  // above the well.
  EXPECT_EQ(game.BlockA.X, 48);
  EXPECT_EQ(game.BlockB.X, 32);
  EXPECT_EQ(game.BlockA.Y, -16);
  EXPECT_EQ(game.BlockB.Y, -16);
  EXPECT_EQ(game.BlockA.Colour, 2);
  EXPECT_EQ(game.BlockB.Colour, 3);
  EXPECT_TRUE(game.BlockA.Falling && game.BlockB.Falling);

  // A second source reseeded with the same reading predicts the rolls, which also pins the order:
  // A's colour is drawn first, then B's.
  RandomSource expected;
  expected.Reseed(host.clock);
  const std::int32_t a = expected.Next(4), b = expected.Next(4);
  EXPECT_EQ(game.NextColourA, a);
  EXPECT_EQ(game.NextColourB, b);
  EXPECT_EQ(host.log, (Log{"previews " + std::to_string(b) + " " + std::to_string(a)}))
      << "the left preview shows the colour of the next left block, BlockB's";
}

TEST_F(FallingPair, ANearlyEmptyWellUsuallyOffersAPairOfItsOwnColour) {
  struct Case {
    const char* well;
    bool skipHelp;
    bool helped;
    std::int32_t colour;  // when helped; -1 for "the random roll of A"
  };
  // In the second case column 4 is the rightmost column holding a colour, and its topmost colour
  // is 0. That case, with six filled cells, is helped, while the last, with seven blocks, is not.
  const Case cases[] = {
      {"2.....\n1...3.", false, true, 3},  // rightmost column holding a colour, topmost colour
      {"....0.\n....3.\n2###..", false, true, 0},
      {"..##..\n.###..", false, true, -1},  // garbage alone: both take A's roll
      {"2.....\n1...3.", true, false, 0},   // one spawn in five gets no help
      {"012301\n1.....", false, false, 0},  // seven blocks: no help
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.well);
    SetWell(c.well);
    host.clock = ClockWithHelpDraw(c.skipHelp);
    SpawnPair(game);
    RandomSource roll;
    roll.Reseed(host.clock);
    const std::int32_t rolledA = roll.Next(4), rolledB = roll.Next(4);
    if (c.helped) {
      const std::int32_t colour = c.colour < 0 ? rolledA : c.colour;
      EXPECT_EQ(game.NextColourA, colour);
      EXPECT_EQ(game.NextColourB, colour);
    } else {
      EXPECT_EQ(game.NextColourA, rolledA);
      EXPECT_EQ(game.NextColourB, rolledB);
    }
  }
}

struct LandingCase {
  const char* name;
  const char* well;
  int x, y, speed;
  int landedY;        // the block's Y once landed
  const char* after;  // the well afterwards
};

TEST_F(FallingPair, ABlockLandsOnTheFloorOnABlockOrAboveAnOverlap) {
  // At speed 3, Y 190 and Y 188 both end at 192, floor row 12. In the overlap cases the block's
  // cell ends up above the filled cells it ran into while its Y stays lower: 160 or 176 for a
  // block in row 9.
  const LandingCase cases[] = {
      {"floor", "......", 16, 190, 3, 192, ".0...."},
      {"floor reached exactly at 191", "......", 16, 188, 3, 192, ".0...."},
      {"support below", ".1....", 16, 173, 3, 176, ".0....\n.1...."},
      {"overlap: one row up, Y kept", ".1....\n.1....\n.1....", 16, 150, 15, 160, ".0....\n.1....\n.1....\n.1...."},
      {"overlap with the row above taken too", ".1....\n.1....\n......", 16, 175, 15, 176,
       ".0....\n.1....\n.1....\n......"},
  };
  for (const LandingCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetWell(c.well);
    host.Clear();
    game.FallSpeed = c.speed;
    Place(game.BlockA, c.x, c.y, 0);
    // BlockB is kept high and still falling, so only BlockA lands and no clear is resolved.
    Place(game.BlockB, 80, -32, 2);  // still far above the well
    EXPECT_EQ(AdvanceBlocks(game), 0);
    EXPECT_FALSE(game.BlockA.Falling);
    EXPECT_EQ(game.BlockA.Y, c.landedY);
    EXPECT_EQ(Well(), gametest::Well(c.after));
    EXPECT_EQ(host.log, (Log{"sleep 30", "land A", "draw"})) << "no resolution while BlockB falls";
  }
}

// BlockA and BlockB land on row 12 in columns 3 and 2, beside the colour-1 block in column 1:
// three in a row of one colour. Each landing gets its own pause and cue, A first, and the
// resolution runs once after both, scoring 12.
TEST_F(FallingPair, BothBlocksLandingTogetherCueInOrderAndResolveOnce) {
  SetWell("......");
  Place(game.BlockA, 48, 190, 1);
  Place(game.BlockB, 32, 190, 1);
  game.board.set(1, 12, 1);
  EXPECT_EQ(AdvanceBlocks(game), 0);
  EXPECT_EQ(host.Only({"sleep", "land", "clear"}),
            (Log{"sleep 30", "land A", "sleep 30", "land B", "clear", "sleep 600", "sleep 600"}));
  EXPECT_EQ(game.Score, 12);
}

TEST_F(FallingPair, ABlockedTopEndsTheGameAndLeavesTheOtherBlockAlone) {
  SetWell("...1..\n...1..\n...1..\n...1..\n...1..\n...1..\n...1..\n...1..\n...1..\n...1..\n...1..\n...1..\n...1..");
  game.FallSpeed = 3;
  Place(game.BlockA, 48, -16, 0);
  Place(game.BlockB, 32, -16, 2);
  // Column 3 is full to the top, so BlockA at X 48 cannot enter: the call ends the game at once
  // and leaves BlockB untouched.
  EXPECT_EQ(AdvanceBlocks(game), -1);
  EXPECT_EQ(host.log, (Log{"end game"})) << "no cue and no redraw";
  EXPECT_TRUE(game.Stopped);
  EXPECT_FALSE(game.BlockA.Falling);
  EXPECT_TRUE(game.BlockB.Falling);
  EXPECT_EQ(game.BlockB.Y, -16) << "BlockB is not moved";
}

TEST_F(FallingPair, AnUpperBlockCanComeToRestAboveTheWell) {
  // A vertical pair over a column full up to row 1: BlockA rests in row 0.
  std::string picture;
  // Twelve lines put garbage in rows 1 to 12 of column 0, leaving row 0 as the column's only free
  // cell.
  for (int row = 1; row < WellRows; ++row) picture += "#.....\n";
  SetWell(picture);
  Place(game.BlockA, 0, -16, 1);
  Place(game.BlockB, 0, -32, 2);
  EXPECT_EQ(AdvanceBlocks(game), 0);
  EXPECT_EQ(game.board.code(0, 0), 1);
  EXPECT_EQ(game.BlockA.Y, 0);
  EXPECT_EQ(game.board.code(0, -1), 2) << "BlockB at Y -29 is still above -16: it lands in row -1";
  EXPECT_EQ(game.BlockB.Y, -16);
  EXPECT_FALSE(game.Stopped);
}

TEST_F(FallingPair, AFastBlockMeetingItsPartnerLandsAboveItAndKeepsItsRow) {
  SetWell(".1....");
  game.FallSpeed = 9;
  Place(game.BlockA, 16, 160, 2);
  Place(game.BlockB, 16, 176, 3);  // below BlockA; it lands first
  // At speed 9 BlockB reaches Y 185 and comes to rest on the block in row 12, while BlockA, above
  // it at Y 169, only falls.
  EXPECT_EQ(AdvanceBlocks(game), 0);
  EXPECT_FALSE(game.BlockB.Falling);
  EXPECT_TRUE(game.BlockA.Falling);
  // On the next step BlockA runs into BlockB's cell and settles in row 10.
  EXPECT_EQ(AdvanceBlocks(game), 0);
  EXPECT_EQ(Well(), gametest::Well(".2....\n.3....\n.1...."));
  EXPECT_EQ(game.BlockA.Y, 176) << "Y stays at BlockB's row, so its search starts there";
}

}  // namespace
