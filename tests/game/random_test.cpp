// The colours the random source hands out, over many clock readings: the
// rules reseed from the clock at every spawn, so two spawns' colours must
// not depend on how far apart in time they come.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>

#include "game/falling_pair.h"
#include "game/tick.h"
#include "tests/game/fixture.h"

namespace {

using namespace game;
using gametest::GameTest;

constexpr int Samples = 10000;
constexpr std::int64_t MsPerDay = 24 * 60 * 60 * 1000;
// Clock readings spread over the day, with every remainder of a second
// coming up: reading i is i times this, plus one second.
constexpr std::int64_t SampleStep = MsPerDay / Samples - 1;

class RandomColours : public GameTest {
 protected:
  // Seven blocks or more, so the helpful-colour rule stays out of the way.
  void SetUp() override { SetWell("012301\n123012"); }

  // The two colours a spawn rolls for the next pair when the clock reads `ms`.
  std::array<std::int32_t, 2> Roll(std::int64_t ms) {
    host.clock = ms;
    SpawnPair(game);
    host.Clear();
    return {game.NextColourA, game.NextColourB};
  }

  static std::int64_t Reading(int i) { return 1000 + i * SampleStep; }
};

// Two independent colours agree with chance 1/4. Over 10,000 pairs the
// standard error of that proportion is sqrt(0.25 x 0.75 / 10,000) = 0.0043;
// the tolerance is five of them (0.0217). A generator with independent
// draws falls outside it with a chance of about 6 in 10 million for each
// spacing, while the plain linear congruence this game used to reseed gave
// 0.45 at 100 ms and 0 at 200, 300 and 1000 ms.
TEST_F(RandomColours, TwoSpawnsAgreeOneTimeInFourAtAnySpacing) {
  const double expected = 0.25;
  const double tolerance = 5 * std::sqrt(expected * (1 - expected) / Samples);
  for (std::int64_t spacing : {1, 30, 100, 200, 300, 1000}) {
    int agree = 0;
    for (int i = 0; i < Samples; ++i) agree += Roll(Reading(i))[0] == Roll(Reading(i) + spacing)[0];
    const double share = static_cast<double>(agree) / Samples;
    EXPECT_NEAR(share, expected, tolerance) << "spacing " << spacing << " ms";
  }
}

// Chi-square of the four colours' counts against 2,500 each, 3 degrees of
// freedom: 16.27 is the value exceeded by chance one time in a thousand.
TEST_F(RandomColours, EachColourComesUpAsOftenAsTheOthers) {
  constexpr double Critical = 16.27;
  std::array<std::array<int, ColourCount>, 2> counts{};
  for (int i = 0; i < Samples; ++i) {
    const auto rolled = Roll(Reading(i));
    for (int which = 0; which < 2; ++which) ++counts[which][rolled[which]];
  }
  for (int which = 0; which < 2; ++which) {
    const double expected = static_cast<double>(Samples) / ColourCount;
    double chiSquare = 0;
    for (int count : counts[which]) chiSquare += (count - expected) * (count - expected) / expected;
    EXPECT_LT(chiSquare, Critical) << (which == 0 ? "NextColourA" : "NextColourB");
  }
}

TEST_F(RandomColours, AFixedClockGivesAFixedGame) {
  gametest::FakeHost otherHost;
  Game other(otherHost);
  host.clock = otherHost.clock = 43210123;
  NewGame(game);
  NewGame(other);
  EXPECT_EQ(Well(), gametest::WellText(other.board));
  EXPECT_EQ(game.NextColourA, other.NextColourA);
  EXPECT_EQ(game.NextColourB, other.NextColourB);
  host.clock = otherHost.clock = 98765;
  SpawnPair(game);
  SpawnPair(other);
  EXPECT_EQ(game.NextColourA, other.NextColourA);
  EXPECT_EQ(game.NextColourB, other.NextColourB);
}

}  // namespace
