/*
 * Checks what each key does through FormKeyDown. Enter moves Ready to Playing and GameOver back to
 * Ready, and Left and Right shift the pair one column when the cell beside the leading block is
 * free. Up turns BlockB clockwise round BlockA, Down drops the pair, and any other code does
 * nothing. Playing sets up a well and a pair, clears Stopped and empties the host log, so each
 * test sees only the key's own effects.
 */
#include <gtest/gtest.h>

#include "game/falling_pair.h"
#include "game/game_over.h"
#include "game/tick.h"
#include "input/keys.h"
#include "tests/game/fixture.h"

namespace {

using namespace game;
using namespace input;
using gametest::GameTest;

class Keys : public GameTest {
 protected:
  void Playing(std::string_view well, int ax, int ay, int bx, int by) {
    SetWell(well);
    game.Stopped = false;
    Place(game.BlockA, ax, ay, 0);
    Place(game.BlockB, bx, by, 1);
    host.Clear();
  }
  std::pair<int, int> A() const { return {game.BlockA.X, game.BlockA.Y}; }
  std::pair<int, int> B() const { return {game.BlockB.X, game.BlockB.Y}; }
};

TEST_F(Keys, EnterStartsPlayAndAfterAGameOverLeadsBackToReady) {
  NewGame(game);
  FormKeyDown(game, KeyLeft);
  EXPECT_EQ(StateOf(game), GameState::Ready) << "arrows do nothing in Ready";
  FormKeyDown(game, KeyEnter);
  EXPECT_EQ(StateOf(game), GameState::Playing);
  host.Clear();
  FormKeyDown(game, KeyEnter);
  EXPECT_EQ(StateOf(game), GameState::Playing) << "Enter during play does nothing";
  EXPECT_TRUE(host.log.empty());

  EnterGameOver(game);
  // A nonzero counter shows that leaving GameOver resets it.
  game.RiseCounter = 9;
  FormKeyDown(game, KeyEnter);
  EXPECT_EQ(StateOf(game), GameState::Ready) << "not straight into play";
  EXPECT_EQ(game.RiseCounter, 0);
  FormKeyDown(game, KeyEnter);
  EXPECT_EQ(StateOf(game), GameState::Playing);
}

struct ShiftCase {
  const char* name;
  const char* well;
  int key;
  int ax, ay, bx, by;
  bool moves;
  // A garbage column of -1 means the well picture is used instead; a null picture then gives an
  // empty well.
  int garbageColumn = -1, garbageRow = -1;  // one lone garbage cell instead of a well picture
};

TEST_F(Keys, AShiftTestsOneCellBesideTheLeadingBlock) {
  // The expected results fit a tested row of Y / 16 + 1, with C++ division rounding toward zero. Y
  // 40 and 35 give row 3, and Y -10 gives 0 + 1, row 1.
  const ShiftCase cases[] = {
      {"left wall", "......", KeyLeft, 16, 40, 0, 40, false},
      {"right wall", "......", KeyRight, 80, 40, 64, 40, false},
      {"left into a free column", "......", KeyLeft, 48, 40, 32, 40, true},
      {"right blocked beside BlockA's lower row",
       "....#.\n....#.\n....#.\n....#.\n....#.\n....#.\n....#.\n"
       "....#.\n....#.\n....#.\n....#.",
       KeyRight, 48, 40, 32, 40, false},
      // BlockA at Y 35 with BlockB below at 51: only row 3 is looked at.
      {"row 4 beside BlockB does not count", nullptr, KeyLeft, 48, 35, 48, 51, true, 2, 4},
      {"row 3 beside BlockB does", nullptr, KeyLeft, 48, 35, 48, 51, false, 2, 3},
      {"just after the spawn row 1 is tested", nullptr, KeyLeft, 48, -10, 32, -10, false, 1, 1},
  };
  for (const ShiftCase& c : cases) {
    SCOPED_TRACE(c.name);
    Playing(c.well ? c.well : "", c.ax, c.ay, c.bx, c.by);
    if (c.garbageColumn >= 0) game.board.set(c.garbageColumn, c.garbageRow, CellGarbage);
    FormKeyDown(game, c.key);
    // A shift moves both blocks by one 16-pixel column and keeps their Y.
    const int dx = c.moves ? (c.key == KeyLeft ? -16 : 16) : 0;
    EXPECT_EQ(A(), std::make_pair(c.ax + dx, c.ay));
    EXPECT_EQ(B(), std::make_pair(c.bx + dx, c.by));
    EXPECT_EQ(host.log.size(), c.moves ? 1u : 0u) << "a refused shift does not redraw";
  }
}

struct TurnCase {
  const char* name;
  const char* well;
  int ax, ay, bx, by;
  int newBx, newBy;
};

TEST_F(Keys, UpTurnsBlockBClockwiseToTheNextFreeSide) {
  // The sides go below, left, above, right. A side off the well, past the floor or on a taken cell
  // is skipped. A BlockB two columns from BlockA is not turned at all.
  const TurnCase cases[] = {
      {"below to left", "......", 48, 40, 48, 56, 32, 40},
      {"left to above", "......", 48, 40, 32, 40, 48, 24},
      {"above to right", "......", 48, 40, 48, 24, 64, 40},
      {"right to below", "......", 48, 40, 64, 40, 48, 56},
      {"below in column 0 skips to above", "......", 0, 40, 0, 56, 0, 24},
      {"above in column 5 skips to below", "......", 80, 40, 80, 24, 80, 56},
      {"right at the floor skips to left", "......", 48, 180, 64, 180, 32, 180},
      {"right at the floor, left taken: above", "..#...", 48, 180, 64, 180, 48, 164},
      {"no arrangement: nothing turns", "......", 48, 40, 80, 40, 80, 40},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.name);
    Playing(c.well, c.ax, c.ay, c.bx, c.by);
    FormKeyDown(game, KeyUp);
    EXPECT_EQ(A(), std::make_pair(c.ax, c.ay)) << "BlockA never moves in a turn";
    EXPECT_EQ(B(), std::make_pair(c.newBx, c.newBy));
    // Every case, even the one where nothing turns, logs exactly one draw.
    EXPECT_EQ(host.log, std::vector<std::string>{"draw"});
  }
}

TEST_F(Keys, AJustSpawnedPairWithNoFreeSideDoesNotTurn) {
  Playing("", 48, -16, 32, -16);
  // Columns 2 to 4 are filled from row 0 to the floor, so both spawned blocks sit over full
  // columns and no side is free.
  for (int column = 2; column <= 4; ++column) game.board.set(column, 0, CellGarbage);
  for (int column = 2; column <= 4; ++column)
    for (int row = 1; row < WellRows; ++row) game.board.set(column, row, CellGarbage);
  FormKeyDown(game, KeyUp);
  EXPECT_EQ(B(), std::make_pair(32, -16));
  Timer1Timer(game);
  EXPECT_TRUE(game.Stopped) << "the next tick ends the game";
}

TEST_F(Keys, OnceOneBlockHasLandedOnlyDownActs) {
  Playing("......", 48, 100, 32, 100);
  // With BlockB landed, Up, Left and Right are ignored, while Down still brings BlockA down to row
  // 12 in column 3.
  game.BlockB.Falling = false;
  for (int key : {int(KeyUp), int(KeyLeft), int(KeyRight)}) FormKeyDown(game, key);
  EXPECT_EQ(A(), std::make_pair(48, 100));
  EXPECT_EQ(B(), std::make_pair(32, 100));
  FormKeyDown(game, KeyDown);
  EXPECT_FALSE(game.BlockA.Falling);
  EXPECT_EQ(game.board.code(3, 12), 0);
  EXPECT_EQ(host.log.back(), "draw");
}

TEST_F(Keys, DownDropsThePairWithinOneKeyPress) {
  Playing("......", 48, -16, 32, -16);
  // From Y -16, the whole drop to row 12 happens inside this one call.
  FormKeyDown(game, KeyDown);
  EXPECT_FALSE(game.BlockA.Falling || game.BlockB.Falling);
  EXPECT_EQ(game.board.code(3, 12), 0);
  EXPECT_EQ(game.board.code(2, 12), 1);
  EXPECT_EQ(host.Only({"land"}), (std::vector<std::string>{"land A", "land B"}));
  EXPECT_EQ(host.pumps, 0) << "a drop handles no events between its steps";
}

TEST_F(Keys, ADropThatEndsTheGameStopsThereAndAsksOnce) {
  // Column 3 is full to the top, so BlockA's first step ends the game.
  Playing("...#..\n...#..\n...#..\n...#..\n...#..\n...#..\n...#..\n...#..\n...#..\n...#..\n...#..\n...#..\n...#..", 48,
          -16, 32, -16);
  FormKeyDown(game, KeyDown);
  EXPECT_EQ(host.endGames, 1);
  EXPECT_TRUE(game.Stopped);
  EXPECT_TRUE(game.BlockB.Falling) << "the drop stopped at the step that ended the game";
}

TEST_F(Keys, OtherKeysAreIgnoredEverywhere) {
  Playing("......", 48, 40, 32, 40);
  // None of these codes is one of the five keys the tests above act with.
  for (int key : {0, 32, 27, 65, 41, 36}) FormKeyDown(game, key);
  EXPECT_EQ(A(), std::make_pair(48, 40));
  EXPECT_EQ(B(), std::make_pair(32, 40));
  EXPECT_TRUE(host.log.empty());
}

}  // namespace
