// Thousands of seeded games with random keys between ticks, nested ticks
// and keys delivered in the middle of clears, checked after every step.

#include <gtest/gtest.h>

#include <random>

#include "game/tick.h"
#include "input/keys.h"
#include "tests/game/board_text.h"
#include "tests/game/fake_host.h"

namespace {

using namespace game;

// A thousand seeds of 3000 steps each; the test stops at the first seed that fails.
constexpr int Games = 1000;
constexpr int StepsPerGame = 3000;

// Drives one Game through a FakeHost with its own mt19937, checking invariants at every drawing
// and after every step.
class RandomPlayer {
 public:
  explicit RandomPlayer(unsigned seed) : rng_(seed), game_(host_) {
    // Each seed starts from its own clock reading, and Play adds 1 each step, so successive spawns
    // reseed differently.
    host_.clock = seed * 7919;
    // onDraw checks the gauge at every drawing, including those inside clears; onPump may inject a
    // nested event.
    host_.onDraw = [this] { CheckDrawnState(); };
    host_.onPump = [this](int) { MaybeInterrupt(); };
  }

  void Play() {
    NewGame(game_);
    // Stops at the first failed assertion, so a broken game reports once.
    for (int step = 0; step < StepsPerGame && !HasFailure(); ++step) {
      ++host_.clock;
      host_.Clear();  // only the state matters here
      TakeTurn();
      CheckSettledState();
    }
  }

  int gamesEnded() const { return host_.endGames; }

 private:
  static bool HasFailure() { return testing::Test::HasFailure(); }

  void TakeTurn() {
    const int roll = Uniform(100);
    // Ticks take 55 of 100 rolls. The rest are keys: Enter outside play, otherwise a random key.
    if (roll < 55) {
      Timer1Timer(game_);
    } else if (StateOf(game_) != GameState::Playing) {
      input::FormKeyDown(game_, input::KeyEnter);
    } else {
      input::FormKeyDown(game_, RandomKey());
    }
  }

  // A tick or a key now and then while a clear is being shown, as the event
  // pump would deliver them; never more than one level deep.
  void MaybeInterrupt() {
    // Only one pump in four acts. interrupting_ stays set during the nested call, so that call's
    // own pumps add nothing further.
    if (interrupting_ || Uniform(4) != 0) return;
    interrupting_ = true;
    if (Uniform(2) == 0)
      Timer1Timer(game_);
    else
      input::FormKeyDown(game_, RandomKey());
    interrupting_ = false;
  }

  int RandomKey() {
    // Down appears twice, so it comes up in 2 of 7 picks. 65 is one of the codes
    // OtherKeysAreIgnoredEverywhere expects to be ignored.
    static constexpr int keys[] = {
        input::KeyLeft, input::KeyRight, input::KeyUp, input::KeyDown, input::KeyDown, input::KeyEnter, 65};
    return keys[Uniform(static_cast<int>(std::size(keys)))];
  }

  // Builds a new distribution over 0 to n - 1 on each call; n must be at least 1.
  int Uniform(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  void CheckDrawnState() {
    ASSERT_GE(game_.RiseCounter, 0);
    ASSERT_LE(game_.RiseCounter, game_.RisePeriod) << "the gauge would overflow";
  }

  void CheckSettledState() {
    for (int column = 0; column < StorageColumns; ++column) {
      for (int row = TopStorageRow; row < TopStorageRow + StorageRows; ++row) {
        const std::int32_t code = game_.board.code(column, row);
        // Column WellColumns and row WellRows lie beyond the well and must stay 0. Every other
        // stored cell must hold a code from CellGarbage up to ColourCount - 1.
        if (column == WellColumns || row == WellRows) {
          ASSERT_EQ(code, 0) << "border written at " << column << "," << row;
        } else {
          ASSERT_TRUE(code >= CellGarbage && code < ColourCount) << "bad code " << code;
        }
      }
    }
    if (!game_.Resolving) {
      ASSERT_TRUE(gametest::Settled(game_.board)) << gametest::WellText(game_.board);
    }
    if (StateOf(game_) == GameState::Playing) {
      // The score may drop only to 0, when a new game begins.
      if (game_.Score < lastScore_) {
        ASSERT_EQ(game_.Score, 0) << "score fell within a game";
      }
      lastScore_ = game_.Score;
      // X 0 to 80 covers columns 0 to 5 in 16-pixel steps.
      ASSERT_GE(game_.BlockA.X, 0);
      ASSERT_LE(game_.BlockA.X, 80);
      ASSERT_GE(game_.BlockB.X, 0);
      ASSERT_LE(game_.BlockB.X, 80);
    }
    ASSERT_GE(game_.FallSpeed, 3);
    ASSERT_LE(game_.FallSpeed, 15);
  }

  std::mt19937 rng_;
  gametest::FakeHost host_;
  Game game_;
  bool interrupting_ = false;
  std::int32_t lastScore_ = 0;
};

TEST(RandomGames, KeepEveryInvariantThroughThousandsOfGames) {
  int ended = 0;
  for (unsigned seed = 1; seed <= Games && !testing::Test::HasFailure(); ++seed) {
    SCOPED_TRACE(seed);
    RandomPlayer player(seed);
    player.Play();
    ended += player.gamesEnded();
  }
  // More endings than runs means a run ends more than one game on average.
  EXPECT_GT(ended, Games) << "most runs should see several games end";
}

}  // namespace
