/*
 * Tests the difficulty step and the rise. StepDifficulty counts ticks in LevelTicks, and every
 * TicksPerLevel ticks it raises FallSpeed and at some speeds shortens RisePeriod, cutting
 * RiseCounter to fit. RiseStack pushes the well up a row with garbage below it, or ends the game
 * when the top row is full.
 */
#include <gtest/gtest.h>

#include "game/rising_stack.h"
#include "tests/game/fixture.h"

namespace {

using namespace game;
using gametest::GameTest;
using Log = std::vector<std::string>;

class RisingStack : public GameTest {};

TEST_F(RisingStack, EachDifficultyStepRaisesTheSpeedAndSomeShortenThePeriod) {
  // FallSpeed and RisePeriod after the k-th step from a reset to 3.
  const struct {
    // FallSpeed rises by one per step and stops at 15. RisePeriod drops 13 → 11 → 8 → 6 → 4, at
    // steps 2, 5, 9 and 13.
    int step, fallSpeed, risePeriod;
  } expected[] = {
      {1, 4, 13}, {2, 5, 11}, {4, 7, 11}, {5, 8, 8}, {8, 11, 8}, {9, 12, 6}, {12, 15, 6}, {13, 15, 4}, {20, 15, 4},
  };
  game.FallSpeed = 3;
  game.RisePeriod = 13;
  game.LevelTicks = 0;
  int step = 0;
  for (const auto& e : expected) {
    while (step < e.step) {
      for (int tick = 0; tick < TicksPerLevel - 1; ++tick) StepDifficulty(game);
      // TicksPerLevel - 1 ticks leave the count at 170, so one more tick makes the step.
      ASSERT_EQ(game.LevelTicks, 170);
      StepDifficulty(game);  // the 171st tick: the step, and LevelTicks back to 0 at once
      ASSERT_EQ(game.LevelTicks, 0);
      ++step;
    }
    EXPECT_EQ(game.FallSpeed, e.fallSpeed) << "after step " << e.step;
    EXPECT_EQ(game.RisePeriod, e.risePeriod) << "after step " << e.step;
  }
}

TEST_F(RisingStack, ShorterPeriodsCapTheRiseCounterBelowThem) {
  const struct {
    // The counter is cut to one below the new period: 12 → 10 under period 11, and 13 → 3 under
    // period 4. Counters already below it, and steps that keep period 13, leave it as it was.
    int speedBefore, counterBefore, counterAfter, periodAfter;
  } cases[] = {
      {4, 12, 10, 11}, {4, 4, 4, 11}, {7, 10, 7, 8}, {11, 7, 5, 6}, {15, 13, 3, 4}, {15, 2, 2, 4}, {5, 9, 9, 13},
  };
  for (const auto& c : cases) {
    game.FallSpeed = c.speedBefore;
    game.RisePeriod = 13;
    game.RiseCounter = c.counterBefore;
    // One tick short of a step, so the single call below makes it.
    game.LevelTicks = TicksPerLevel - 1;
    StepDifficulty(game);
    EXPECT_EQ(game.RiseCounter, c.counterAfter) << "speed " << c.speedBefore << " counter " << c.counterBefore;
    EXPECT_EQ(game.RisePeriod, c.periodAfter) << "speed " << c.speedBefore;
  }
}

TEST_F(RisingStack, ARiseShiftsEveryColumnUpAndLetsInGarbage) {
  SetWell(R"(
      1.....
      ......
      2.....
      3.....
      0.....
      1.....
      2.....
      3.2...)");
  game.board.set(3, -1, 1);
  // Every visible column moves up one row, including its gaps, and row 12 fills with garbage
  // across the well.
  RiseStack(game);
  EXPECT_EQ(Well(), gametest::Well(R"(
      1.....
      ......
      2.....
      3.....
      0.....
      1.....
      2.....
      3.2...
      ######)"))
      << "gaps move up with the column";
  EXPECT_EQ(game.board.code(3, -1), 1) << "the hidden rows are not shifted";
  // The well is drawn before the rise cue.
  EXPECT_EQ(host.log, (Log{"draw", "rise"}));
}

TEST_F(RisingStack, ARiseIntoAnOccupiedTopRowEndsTheGameInstead) {
  std::string picture = ".....#\n";
  // Column 5 is filled for all WellRows rows, so its top row is occupied.
  for (int row = 1; row < WellRows; ++row) picture += ".....#\n";
  SetWell(picture);
  const std::string before = Well();
  RiseStack(game);
  // The game ends before any shift, so the well is left as it was.
  EXPECT_EQ(Well(), before);
  EXPECT_TRUE(game.Stopped);
  EXPECT_EQ(host.log, (Log{"end game", "draw"})) << "no rise sound";
}

}  // namespace
