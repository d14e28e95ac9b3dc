/*
 * Tests the timer tick and game start: NewGame seeds the well and hands out the previewed colours,
 * StartPlay resets the per-game values, and Timer1Timer steps difficulty, moves the pair, spawns
 * pairs, raises the stack and ends the game. The later tests re-enter Timer1Timer and key handling
 * from the host's pump during a clear's pause. They check that a nested tick only draws or ends
 * the game, and that the rest of the old landing leaves a new game's board, pair and score as they
 * were made.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/falling_pair.h"
#include "game/tick.h"
#include "input/keys.h"
#include "tests/game/fixture.h"

namespace {

using namespace game;
using gametest::GameTest;
using Log = std::vector<std::string>;

class Tick : public GameTest {
 protected:
  // Puts the game into play on the given well with an empty log, without going through NewGame or
  // StartPlay.
  void Playing(std::string_view well) {
    SetWell(well);
    game.Stopped = false;
    host.tableShown = false;
    host.Clear();
  }
};

TEST_F(Tick, TheFirstNewGameHandsOutColourZeroAndSeedsTwoRows) {
  NewGame(game);  // straight after start-up: both previews were colour 0

  EXPECT_EQ(game.BlockA.Colour, 0);
  EXPECT_EQ(game.BlockB.Colour, 0);
  EXPECT_TRUE(game.BlockA.Falling && game.BlockB.Falling);
  EXPECT_EQ(game.BlockA.Y, SpawnY) << "the pair waits above the well";
  EXPECT_EQ(StateOf(game), GameState::Ready);
  EXPECT_EQ(game.RisePeriod, 13);
  EXPECT_EQ(game.FallSpeed, 3);

  // Rows 11 and 12 hold colours only, and no cell matches its left neighbour.
  for (int row = 11; row <= 12; ++row) {
    for (int column = 0; column < WellColumns; ++column) {
      ASSERT_TRUE(IsColour(game.board.code(column, row)));
      if (column > 0) {
        EXPECT_NE(game.board.code(column, row), game.board.code(column - 1, row));
      }
    }
  }
  // 2 rows × WellColumns (6) gives 12 blocks and nothing else.
  EXPECT_EQ(CountBlocks(game.board), 12);
  // Column 6 and row 13 lie outside the well and stay 0.
  for (int row = TopStorageRow; row <= 13; ++row) EXPECT_EQ(game.board.code(6, row), 0) << "border column";
  for (int column = 0; column <= 6; ++column) EXPECT_EQ(game.board.code(column, 13), 0) << "border row";

  const auto previews = host.Only({"previews"});
  ASSERT_EQ(previews.size(), 2u);
  // The second previews event comes after the new colours are drawn, so it shows the next pair
  // rather than the one handed out.
  EXPECT_EQ(previews[1], "previews " + std::to_string(game.NextColourA) + " " + std::to_string(game.NextColourB))
      << "after a new game the left preview shows NextColourA";
  EXPECT_EQ(host.log.front(), "ready labels");
  EXPECT_EQ(host.log.back(), "draw");
}

TEST_F(Tick, ALaterNewGameStartsWithTheColoursThePreviewsShowed) {
  NewGame(game);
  const std::int32_t a = game.NextColourA, b = game.NextColourB;
  NewGame(game);
  EXPECT_EQ(game.BlockA.Colour, a);
  EXPECT_EQ(game.BlockB.Colour, b);
}

TEST_F(Tick, StartPlayKeepsThePeriodAndLevelTicks) {
  NewGame(game);
  game.RisePeriod = 11;
  game.LevelTicks = 100;
  game.FallSpeed = 6;
  game.Score = 900;
  game.RiseCounter = 4;
  StartPlay(game);
  EXPECT_EQ(StateOf(game), GameState::Playing);
  // StartPlay resets speed, score and counter but leaves the difficulty period and its tick count
  // running.
  EXPECT_EQ(game.FallSpeed, 3);
  EXPECT_EQ(game.Score, 0);
  EXPECT_EQ(game.RiseCounter, 0);
  EXPECT_EQ(game.RisePeriod, 11);
  EXPECT_EQ(game.LevelTicks, 100);
  EXPECT_EQ(host.log.back(), "play labels");
}

TEST_F(Tick, WaitingInReadyOnlyCountsTheDifficultyAndShowsTheCaption) {
  NewGame(game);
  game.Score = 77;
  host.Clear();
  // 342 ticks are two steps of 171, so RisePeriod goes from 13 to 11 as in the difficulty table.
  for (int tick = 0; tick < 342; ++tick) Timer1Timer(game);
  EXPECT_TRUE(host.log.empty()) << "no drawing, no fall while stopped";
  EXPECT_EQ(host.caption, "77");
  EXPECT_EQ(game.BlockA.Y, SpawnY);
  EXPECT_EQ(game.RisePeriod, 11) << "two steps came while waiting";
  StartPlay(game);
  EXPECT_EQ(game.RisePeriod, 11);
  EXPECT_EQ(game.FallSpeed, 3);
}

TEST_F(Tick, ATickMovesThePairAndDrawsIt) {
  Playing("012301");
  Place(game.BlockA, 48, -16, 0);
  Place(game.BlockB, 32, -16, 1);
  game.Score = 1234;
  Timer1Timer(game);
  // The pair moves down 3 pixels, from -16 to -13.
  EXPECT_EQ(game.BlockA.Y, -13);
  EXPECT_EQ(game.BlockB.Y, -13);
  EXPECT_EQ(host.log, (Log{"draw", "draw"})) << "once by the fall, once by the tick";
  EXPECT_EQ(host.caption, "1234") << "the caption holds the digits alone";
}

TEST_F(Tick, EveryFourteenthPairRaisesTheStack) {
  Playing("012301");
  for (int pair = 1; pair <= 14; ++pair) {
    // Not falling, so each tick treats the pair as landed and spawns the next one.
    Place(game.BlockA, 48, -16, 0, false);
    Place(game.BlockB, 32, -16, 1, false);
    host.Clear();
    Timer1Timer(game);
    EXPECT_EQ(host.Only({"rise"}).size(), pair == 14 ? 1u : 0u) << "pair " << pair;
    // Each landed pair adds one to RiseCounter. The 14th pair brings a rise and sets the counter
    // back to 0.
    EXPECT_EQ(game.RiseCounter, pair == 14 ? 0 : pair);
    EXPECT_TRUE(game.BlockA.Falling) << "the next pair has spawned";
  }
  // The rise filled the bottom row with garbage.
  EXPECT_EQ(game.board.code(0, 12), CellGarbage);
}

TEST_F(Tick, EachWayAGameEnds) {
  struct Case {
    const char* name;
    const char* well;
    int hiddenColumn;  // a block in row -1 there, or -1 for none
    std::int32_t riseCounter;
    bool pairDown;
    // The effects expected at the end of the log, checked from its back.
    Log tail;  // the last effects of the tick
  };
  // An empty well ends the game between "tick off" and "tick on". A hidden block ends it after the
  // landing's draw. With RiseCounter 13, the landing brings a rise into a full top row, which ends
  // the game before the hidden block is looked at.
  const Case cases[] = {
      {"empty well", "......", -1, 0, false, {"tick off", "end game", "tick on"}},
      {"block in row -1", "....1.", 4, 0, true, {"draw", "end game"}},
      {"rise into the top row",
       "1.....\n1.....\n1.....\n1.....\n1.....\n1.....\n1.....\n"
       "1.....\n1.....\n1.....\n1.....\n1.....\n1.....",
       -1,
       13,
       true,
       {"draw", "end game", "draw"}},
      {"rise before a block in row -1",
       "#.....\n#.....\n#.....\n#.....\n#.....\n#.....\n#.....\n"
       "#.....\n#.....\n#.....\n#.....\n#.....\n#.....",
       2,
       13,
       true,
       {"draw", "end game", "draw"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Playing(c.well);
    if (c.hiddenColumn >= 0) game.board.set(c.hiddenColumn, -1, 2);
    game.RiseCounter = c.riseCounter;
    // When down, both blocks sit landed at 192; otherwise they fall from 100.
    Place(game.BlockA, 48, c.pairDown ? 192 : 100, 0, !c.pairDown);
    Place(game.BlockB, 32, c.pairDown ? 192 : 100, 1, !c.pairDown);
    Timer1Timer(game);
    EXPECT_TRUE(game.Stopped);
    EXPECT_EQ(host.endGames, 1);
    ASSERT_GE(host.log.size(), c.tail.size());
    EXPECT_EQ(Log(host.log.end() - c.tail.size(), host.log.end()), c.tail);
    EXPECT_TRUE(host.Only({"previews"}).empty()) << "no new pair after the game ended";
    EXPECT_EQ(StateOf(game), GameState::GameOver);
    // The fixture is reused, so the end count is reset for the next case.
    host.endGames = 0;
  }
}

TEST_F(Tick, ANestedTickDuringAClearOnlyDraws) {
  // The three 0s that form after the landing clear, leaving the # so the well is not empty.
  Playing("......\n.....#\n0....#");
  Place(game.BlockA, 32, 190, 0);
  Place(game.BlockB, 16, 190, 0);
  Log nested;
  // Only the first pump, inside the first clear's pause, runs the nested tick and keys.
  host.onPump = [&](int pump) {
    if (pump != 1) return;
    const auto mark = host.log.size();
    Timer1Timer(game);
    input::FormKeyDown(game, input::KeyLeft);
    input::FormKeyDown(game, input::KeyEnter);
    // The slice of the log after mark holds the nested calls' effects alone.
    nested.assign(host.log.begin() + static_cast<long>(mark), host.log.end());
  };
  Timer1Timer(game);
  EXPECT_EQ(nested, (Log{"draw"})) << "the nested tick draws; the keys are dropped";
  // Three 0s at 4 points each.
  EXPECT_EQ(game.Score, 12);
  EXPECT_TRUE(game.BlockA.Falling) << "the outer tick went on to spawn the next pair";
  EXPECT_EQ(game.RiseCounter, 1);
}

TEST_F(Tick, ANestedTickThatFindsTheWellEmptyEndsTheGameMidClear) {
  Playing("......");
  // The landing makes three 3s, which are all the blocks in the well, so the clear empties it.
  game.board.set(1, 12, 3);
  Place(game.BlockA, 32, 190, 3);
  Place(game.BlockB, 16, 174, 3);
  host.onPump = [&](int pump) {
    if (pump == 1) Timer1Timer(game);
  };
  Timer1Timer(game);
  EXPECT_EQ(host.endGames, 1);
  EXPECT_TRUE(game.Stopped);
  // One pause for the clear and one for the empty chain pass, even after the game ended.
  EXPECT_EQ(host.Only({"sleep 600"}).size(), 2u) << "the resolution ran on to its end";
  EXPECT_FALSE(game.Resolving);
  EXPECT_TRUE(host.Only({"previews"}).empty()) << "the outer tick stopped: no next pair";
  // The outer tick stops once the game is over, so the landing never counts toward a rise.
  EXPECT_EQ(game.RiseCounter, 0);
}

// A clear empties the well; a tick in its event pump ends the game, and
// Enter (a new game) and Enter again (play) come in the same pump. What is
// left of the landing, the drop and the resolution must not touch the new
// game: its board and pair stay exactly as NewGame made them.
TEST_F(Tick, ANewGameBegunInsideAClearIsLeftAsNewGameMadeIt) {
  struct Case {
    const char* name;
    bool dropped;  // landed by the Down key, else by a tick
    int enters;
    GameState state;
  };
  const Case cases[] = {
      {"landing in a tick, Enter twice", false, 2, GameState::Playing},
      {"landing in a drop, Enter twice", true, 2, GameState::Playing},
      {"landing in a tick, Enter once", false, 1, GameState::Ready},
  };
  const auto fields = [](const FallingBlock& b) { return std::tuple{b.X, b.Y, b.Colour, b.Falling}; };
  const auto everyCell = [](const Board& board) {
    std::vector<std::int32_t> codes;
    for (int column = 0; column < StorageColumns; ++column)
      for (int row = TopStorageRow; row < TopStorageRow + StorageRows; ++row) codes.push_back(board.code(column, row));
    return codes;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // BlockB has landed at (1, 12); BlockA lands beside it, in column 2.
    Playing("00....");
    host.endGames = host.pumps = 0;
    Place(game.BlockB, 16, 192, 0, false);
    Place(game.BlockA, 32, 190, 0);
    Board made;
    FallingBlock madeA, madeB;
    std::int32_t madeScore = 0;
    std::size_t logAtStart = 0;
    // At the first pump, the tick finds the well empty and ends the game; Enter starts a new game,
    // and a second Enter starts play. The snapshot records that new game before the outer landing
    // resumes.
    host.onPump = [&](int pump) {
      if (pump != 1) return;
      Timer1Timer(game);  // the well is empty: game over
      for (int enter = 0; enter < c.enters; ++enter) input::FormKeyDown(game, input::KeyEnter);
      made = game.board;  // as NewGame made it: StartPlay leaves board and pair alone
      madeA = game.BlockA;
      madeB = game.BlockB;
      madeScore = game.Score;
      logAtStart = host.log.size();
    };
    if (c.dropped) {
      input::FormKeyDown(game, input::KeyDown);
    } else {
      Timer1Timer(game);
    }
    // The hook refers to this iteration's locals, so it is dropped before they go.
    host.onPump = nullptr;

    EXPECT_EQ(host.endGames, 1);
    EXPECT_EQ(StateOf(game), c.state);
    EXPECT_EQ(everyCell(game.board), everyCell(made));
    EXPECT_EQ(fields(game.BlockA), fields(madeA));
    EXPECT_EQ(fields(game.BlockB), fields(madeB));
    EXPECT_EQ(game.Score, madeScore);
    EXPECT_FALSE(game.Resolving) << "the old game's clears would hold back the new game's keys";
    const Log after(host.log.begin() + static_cast<long>(logAtStart), host.log.end());
    // After the snapshot, the old landing may only draw; any other effect would mean it touched
    // the new game.
    for (const std::string& effect : after) EXPECT_EQ(effect, "draw") << "the old landing went on";
  }
}

}  // namespace
