/*
 * Checks the pause. PressPause toggles a request, and PausableTick and FormKeyDown do nothing
 * while the game is paused. A request made while a clear is being resolved takes effect only once
 * the handler resolving it has finished. Snapshot turns everything a tick or a key can change into
 * one string, so two moments or two games compare with one equality. FakeHost.onPump delivers
 * nested presses and ticks inside a clear's pauses.
 */
#include "game/pause.h"

#include <gtest/gtest.h>

#include "game/falling_pair.h"
#include "game/tick.h"
#include "input/keys.h"
#include "tests/game/fixture.h"

namespace {

using namespace game;
using gametest::FakeHost;
using gametest::GameTest;
using Log = std::vector<std::string>;

constexpr int AllKeys[] = {input::KeyEnter, input::KeyLeft, input::KeyRight, input::KeyUp, input::KeyDown};

// Stopped with the table hidden reads as Ready, and with it shown as GameOver (see the last test).
// Clearing both puts the game in play.
void Playing(Game& game, FakeHost& host, std::string_view well) {
  gametest::FillBoard(game.board, well);
  game.Stopped = false;
  host.tableShown = false;
  host.Clear();
}

// Everything a tick or a key can change, to compare two moments or two games.
std::string Snapshot(const Game& game) {
  std::string s = gametest::WellText(game.board);
  for (const FallingBlock* b : {&game.BlockA, &game.BlockB})
    s += " " + std::to_string(b->X) + "," + std::to_string(b->Y) + "," + std::to_string(b->Colour) +
         (b->Falling ? "f" : "");
  for (std::int32_t v : {game.Score, game.NextColourA, game.NextColourB, game.FallSpeed, game.RiseCounter,
                         game.RisePeriod, game.ChainCount, game.LevelTicks})
    s += " " + std::to_string(v);
  // Resolving is included, so a snapshot taken mid-clear differs from one taken after it.
  return s + (game.Stopped ? " stopped" : "") + (game.Resolving ? " resolving" : "");
}

using Pause = GameTest;

// A game in play whose pair comes down beside an orange block on the floor:
// the tick or the drop that lands it clears three.
struct AboutToClear {
  FakeHost host;
  Game game{host};
  AboutToClear() {
    // Row 12 holds a 0 in column 0. The pair, both colour 0, lands in columns 2 and 1 beside it,
    // making three in a row.
    Playing(game, host, "......\n.....#\n0....#");
    game.BlockA = {32, 190, 0, true};
    game.BlockB = {16, 190, 0, true};
  }
};

TEST(PauseAsked, DuringClearsItStartsOnceTheyAreOver) {
  const struct {
    const char* name;
    bool byDrop;  // else by a tick
    int presses;  // during the clears
    bool paused;
  } cases[] = {
      {"tick", false, 1, true},
      {"drop", true, 1, true},
      {"asked and taken back", false, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AboutToClear fixture;
    auto& [host, game] = fixture;
    bool heldMidClear = true;
    // On the first pump the pause is pressed once or twice. Every pump then checks that the game
    // is not yet paused and runs a nested tick, as the event loop would during the clear.
    host.onPump = [&](int pump) {
      if (pump == 1)
        for (int i = 0; i < c.presses; ++i) PressPause(game);
      // The clears go on: a nested tick still draws and the resolution runs on.
      heldMidClear = heldMidClear && !IsPaused(game);
      PausableTick(game);
    };
    if (c.byDrop)
      input::FormKeyDown(game, input::KeyDown);
    else
      PausableTick(game);

    EXPECT_TRUE(heldMidClear) << "no pause in the middle of the clears";
    EXPECT_EQ(game.Score, 12) << "the clear was resolved to its end";
    EXPECT_FALSE(game.Resolving);
    EXPECT_EQ(IsPaused(game), c.paused);
    EXPECT_EQ(host.Only({"pause shown"}).size(), c.paused ? 1u : 0u);
    if (c.paused) {
      EXPECT_EQ(host.log.back(), "pause shown") << "the handler that resolved the clears ran to its end first";
    }
    // The tick went on to spawn the next pair before the pause; the drop
    // leaves that to the next tick.
    EXPECT_EQ(game.BlockA.Falling, !c.byDrop);

    const std::string held = Snapshot(game);
    host.Clear();
    // Five more ticks must change nothing when paused, and must move play on when the request was
    // taken back.
    for (int tick = 0; tick < 5; ++tick) PausableTick(game);
    if (c.paused) {
      EXPECT_EQ(Snapshot(game), held);
      EXPECT_TRUE(host.log.empty());
    } else {
      EXPECT_NE(Snapshot(game), held) << "the game plays on";
    }
  }
}

TEST_F(Pause, AGameThatEndsDuringTheClearsDropsTheAskedPause) {
  Playing(game, host, "......");
  // The 3 at (1,12), BlockA landing at (2,12) and BlockB landing on (1,11) make one group of
  // three, and clearing it empties the well.
  game.board.set(1, 12, 3);
  Place(game.BlockA, 32, 190, 3);
  Place(game.BlockB, 16, 174, 3);
  host.onPump = [&](int pump) {
    if (pump != 1) return;
    PressPause(game);
    PausableTick(game);  // finds the well empty: game over
  };
  PausableTick(game);
  EXPECT_EQ(StateOf(game), GameState::GameOver);
  EXPECT_EQ(game.Pause, PauseState::Off);
  EXPECT_TRUE(host.Only({"pause shown"}).empty());
}

TEST_F(Pause, WhilePausedNoTickStepRunsAndNoKeyActs) {
  Playing(game, host, "......\n.1.2..");
  Place(game.BlockA, 48, 40, 0);
  Place(game.BlockB, 32, 40, 1);
  game.LevelTicks = 170;  // the very next tick would speed the game up
  game.Score = 40;
  PressPause(game);
  EXPECT_EQ(host.log, (Log{"pause shown"}));

  const std::string held = Snapshot(game);
  host.Clear();
  // The caption is emptied, so any ShowCaption call would leave a score in it.
  host.caption.clear();
  for (int tick = 0; tick < 400; ++tick) {
    PausableTick(game);
    input::FormKeyDown(game, AllKeys[tick % std::size(AllKeys)]);
  }
  EXPECT_EQ(Snapshot(game), held) << "the pair, the difficulty clock and every counter stand still";
  EXPECT_TRUE(host.log.empty()) << "no drawing, no sound, no label";
  EXPECT_EQ(host.caption, "") << "not even the caption step runs";
}

TEST_F(Pause, ResumingPlaysOnExactlyAsAGameThatWasNeverPaused) {
  FakeHost twinHost;
  Game twin{twinHost};
  // Both games start alike, and both hosts keep the default clock, which nothing advances here, so
  // their reseeds draw the same colours.
  for (auto [g, h] : {std::pair<Game*, FakeHost*>{&game, &host}, {&twin, &twinHost}}) {
    Playing(*g, *h, "......\n...0..\n.1.23.\n#2130#");
    Place(g->BlockA, 48, -10, 2);
    Place(g->BlockB, 32, -10, 3);
    g->NextColourA = 1;
    g->NextColourB = 0;
    g->LevelTicks = 160;
  }
  PressPause(game);
  for (int tick = 0; tick < 300; ++tick) {
    PausableTick(game);
    input::FormKeyDown(game, AllKeys[tick % std::size(AllKeys)]);
  }
  PressPause(game);
  // While the game was paused, the 300 ticks and keys left only the two pause labels in the log.
  EXPECT_EQ(host.log, (Log{"pause shown", "pause hidden"}));
  ASSERT_EQ(Snapshot(game), Snapshot(twin));

  // The same play on both, long enough to land pairs, clear and speed up.
  host.Clear();
  // Before the clear above, only this game's log held anything: the two pause labels. The two logs
  // now compare whole.
  for (int tick = 0; tick < 400; ++tick) {
    for (auto [g, h] : {std::pair<Game*, FakeHost*>{&game, &host}, {&twin, &twinHost}}) {
      PausableTick(*g);
      if (tick % 7 == 3) input::FormKeyDown(*g, AllKeys[(tick / 7) % std::size(AllKeys)]);
    }
    ASSERT_EQ(Snapshot(game), Snapshot(twin)) << "tick " << tick;
  }
  EXPECT_EQ(host.log, twinHost.log);
  EXPECT_GE(host.Only({"previews"}).size(), 3u) << "pairs landed and new ones came";
  // 3 is the lowest fall speed the random games allow, so anything higher shows a speed-up.
  EXPECT_GT(game.FallSpeed, 3) << "the difficulty clock ran on";
}

TEST_F(Pause, DoesNothingInReadyOrAfterAGameOver) {
  for (bool tableShown : {false, true}) {
    SCOPED_TRACE(tableShown ? "GameOver" : "Ready");
    game.Stopped = true;
    host.tableShown = tableShown;
    host.Clear();
    PressPause(game);
    EXPECT_EQ(game.Pause, PauseState::Off);
    EXPECT_TRUE(host.log.empty());
    const std::int32_t levelTicks = game.LevelTicks;
    PausableTick(game);
    EXPECT_EQ(game.LevelTicks, levelTicks + 1) << "the tick still counts";
  }
}

}  // namespace
