/*
 * Tests how a landed pair is resolved: ResolvePair clears colour groups, repeats chain passes
 * until one finds nothing, and scores each pass through ChainPoints, while SettleBoard drops
 * blocks into the gaps. The GameTest fixture supplies the game, a host that records each effect as
 * a string in host.log, and helpers to draw the well from a picture and read it back. host.onPump
 * runs at each pump, so a test can look at the game while a resolution is still pausing.
 */
#include <gtest/gtest.h>

#include "game/falling_pair.h"
#include "game/resolution.h"
#include "tests/game/fixture.h"

namespace {

using namespace game;
using gametest::GameTest;
using Log = std::vector<std::string>;

class Resolution : public GameTest {
 protected:
  // Both blocks landed: BlockB where given, BlockA above the well, where
  // its search finds nothing.
  void Landed(int columnB, int rowB) {
    // BlockA is placed not falling, so the resolution takes it as landed, but it sits outside the
    // well where no group can include it.
    Place(game.BlockA, 80, SpawnY, 3, false);
    // BlockB takes the colour already in its cell, so the pair's landed block and the well agree
    // on that cell.
    Place(game.BlockB, columnB * CellSize, rowB * CellSize, game.board.code(columnB, rowB), false);
  }
};

TEST_F(Resolution, OneLandingClearsAGroupThenAChainLink) {
  SetWell(R"(
      .2....
      23....
      21....
      11...3)");
  Place(game.BlockA, 80, FloorY, 3, false);
  Place(game.BlockB, 32, 189, 1);  // lands on the floor beside the 1s: a group of four
  std::vector<std::int32_t> scoreAtPumps;
  std::vector<bool> resolvingAtPumps;
  // Called at each pump. There are five pumps here, two per clear and one for the final empty
  // pass, so the snapshots show the score as it builds up.
  host.onPump = [&](int) {
    scoreAtPumps.push_back(game.Score);
    resolvingAtPumps.push_back(game.Resolving);
  };

  EXPECT_EQ(AdvanceBlocks(game), 0);

  // Each clear shows, draws, pumps, waits 600 and draws again. The pass that finds no group still
  // waits once before the last draw.
  EXPECT_EQ(host.log, (Log{"sleep 30", "land B", "clear", "draw", "pump", "sleep 600", "draw", "pump",  // first clear
                           "clear", "draw", "pump", "sleep 600", "draw", "pump",                        // chain link
                           "sleep 600", "draw", "pump",                                                 // empty pass
                           "draw"}));
  // The four 1s score 4 each, giving 16. Their going lets three 2s settle together, a chain link
  // worth ChainPoints(3, 1) = 576, so the score becomes 16 + 576 = 592.
  EXPECT_EQ(scoreAtPumps, (std::vector<std::int32_t>{16, 16, 592, 592, 592}));
  EXPECT_EQ(resolvingAtPumps, (std::vector<bool>(5, true)));
  EXPECT_FALSE(game.Resolving);
  EXPECT_EQ(game.ChainCount, 2);
  EXPECT_EQ(Well(), gametest::Well(".3...3"));
}

// Each case fits points = 64 × removed² × chain. For example, 64 × 16 × 2 = 2048 and 64 × 78² =
// 389376.
TEST(ChainPoints, GrowWithTheSquareOfTheGroupAndTheLink) {
  const struct {
    int removed, chain, points;
  } cases[] = {
      {3, 1, 576}, {4, 2, 2048}, {5, 3, 4800}, {3, 2, 1152}, {78, 1, 389376},
  };
  for (const auto& c : cases) EXPECT_EQ(ChainPoints(c.removed, c.chain), c.points) << c.removed << " x" << c.chain;
}

TEST_F(Resolution, ALandingWithoutAGroupNeitherPausesNorCues) {
  // The landed 0 at (1, 12) touches only one other 0, so no group of three forms.
  SetWell("......\n.00..1");
  Landed(1, 12);
  ResolvePair(game);
  // Without a group there is no clear, no pause and no pump, so the host sees nothing.
  EXPECT_TRUE(host.log.empty());
  EXPECT_FALSE(game.Resolving);
  EXPECT_EQ(game.Score, 0);
}

TEST_F(Resolution, AFirstClearAloneStillRunsOneEmptyChainPass) {
  SetWell(R"(
      #.....
      ##....
      222..3)");
  game.RiseCounter = 5;
  Landed(0, 12);
  ResolvePair(game);
  EXPECT_EQ(host.log, (Log{"clear", "draw", "pump", "sleep 600", "draw", "pump", "sleep 600", "draw", "pump"}));
  // 3 blocks × 4 gives 12. The two # touching the 2s go with them, and the # above falls to the
  // floor.
  EXPECT_EQ(game.Score, 12) << "three blocks; the garbage beside them scores nothing";
  EXPECT_EQ(game.RiseCounter, 5) << "a first clear does not hold back the rise";
  EXPECT_EQ(Well(), gametest::Well("#....3"));
}

struct ChainOrderCase {
  const char* name;
  const char* well;
  const char* after;
  std::int32_t score;
};

TEST_F(Resolution, EachPassClearsTheLowestThenLeftmostGroup) {
  // Both cases score 12 for the first clear, 576 for chain link one and 576 × 2 for link two.
  const ChainOrderCase cases[] = {
      // 2s then 3s, both reaching row 12: the 2s are further left.
      {"same row", ".....3\n...2.3\n000223", "......", 12 + 576 * 1 + 576 * 2},
      // the 1s reach row 12, the 2s only row 11: the 1s go first although
      // further right, and their garbage going lets the 2s down.
      {"lower first", "0.22..\n0.2#.1\n0.##11", "......", 12 + 576 * 1 + 576 * 2},
  };
  // The fixture is shared by both cases, so the score, the rise counter and the log are reset by
  // hand.
  for (const ChainOrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetWell(c.well);
    game.Score = 0;
    game.RiseCounter = 7;
    host.Clear();
    Landed(0, 12);
    ResolvePair(game);
    EXPECT_EQ(game.Score, c.score);
    EXPECT_EQ(game.RiseCounter, 0) << "a chain link resets the rise count";
    EXPECT_EQ(host.Only({"clear"}).size(), 3u);
    EXPECT_EQ(Well(), gametest::Well(c.after));
  }
}

TEST_F(Resolution, HiddenRowsNeitherFallNorClear) {
  SetWell("0.....\n00....");
  // A fourth 0 sits in the hidden row -1 above the three visible 0s.
  game.board.set(0, -1, 0);
  Landed(1, 12);
  ResolvePair(game);
  // Only the three visible 0s clear; the hidden one neither joins the count nor falls into the
  // emptied column.
  EXPECT_EQ(CountBlocks(game.board), 0);
  EXPECT_EQ(game.board.code(0, -1), 0) << "a block above the well stays there";
}

TEST_F(Resolution, SettlingFillsEveryGap) {
  SetWell(R"(
      1.....
      .#....
      .....2
      2.....
      ..3...
      ......
      0.#...)");
  // Each column closes its gaps downwards and keeps its order: column 0 ends 1, 2, 0 from row 10
  // down, and column 2 ends 3 over #.
  SettleBoard(game);
  EXPECT_EQ(Well(), gametest::Well(R"(
      1.....
      2.3...
      0##..2)"));
  EXPECT_TRUE(gametest::Settled(game.board));
}

}  // namespace
