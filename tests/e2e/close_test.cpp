// Closing the game: by its close button, at rest and in the middle of a
// clear, and what it leaves in its score file.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/e2e/board_view.h"
#include "tests/e2e/game_session.h"
#include "tests/e2e/layout.h"
#include "tests/e2e/wait.h"

namespace e2e {
namespace {

using namespace layout;

std::set<std::string> FilesIn(const std::filesystem::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) names.insert(entry.path().filename());
  return names;
}

void ExpectDefaultTableWrittenOnce(GameSession& game) {
  const ScoreLines file = ParseScoreFile(ReadFile(game.scoreFile()));
  EXPECT_TRUE(file.wellFormed) << ReadFile(game.scoreFile());
  EXPECT_EQ(file.entries, TableWithFirst("FOO", "0"));
  EXPECT_TRUE(file.others.empty()) << ReadFile(game.scoreFile());
  // Written in place: no copy, no half-written temporary left beside it.
  EXPECT_EQ(FilesIn(game.directory()), (std::set<std::string>{"gloomtide", "ini.ini"}));
}

TEST(Closing, TheCloseButtonEndsTheProgramAndWritesTheWholeTable) {
  XDisplay display({});
  GameSession game(display);
  ASSERT_TRUE(game.waitForMainWindow()) << game.errors();
  EXPECT_EQ(game.closeAndWait(), 0) << game.errors();
  ExpectDefaultTableWrittenOnce(game);
}

// Starts play and stands the first (orange) pair upright over a column
// whose top seeded block is orange too, so that the drop clears a group.
// Gives that column, or nothing when the seeded row has no orange block.
std::optional<int> StandFirstPairOverAnOrangeBlock(GameSession& game) {
  game.tap("Return");
  if (!WaitFor([&] { return SideBySide(FallingPair(game.shot(), 0), 2 * kCell); })) {
    ADD_FAILURE() << "no orange pair in columns 2 and 3";
    return std::nullopt;
  }
  const Image board = game.shot();
  std::optional<int> target;
  for (int column = 0; column < kColumns && !target; ++column) {
    if (WellCell(board, column, kFirstSeededRow) == 0) target = column;
  }
  if (!target) return std::nullopt;
  game.tap("Up");  // BlockB goes above BlockA, in column 3
  if (!WaitFor([&] { return Stacked(FallingPair(game.shot(), 0), 3 * kCell); })) {
    ADD_FAILURE() << "the pair did not stand upright";
    return std::nullopt;
  }
  for (int column = 3; column != *target;) {
    column += *target > column ? 1 : -1;
    game.tap(*target > 3 ? "Right" : "Left");
    if (!WaitFor([&] { return Stacked(FallingPair(game.shot(), 0), column * kCell); })) {
      ADD_FAILURE() << "the pair did not reach column " << column;
      return std::nullopt;
    }
  }
  return target;
}

TEST(Closing, DuringAClearPauseEndsPromptlyAndWritesTheFileOnce) {
  XDisplay display({});
  // The seeded rows are random: a new start gives a new chance of an
  // orange block on top.
  for (int attempt = 0; attempt < 6; ++attempt) {
    GameSession game(display);
    ASSERT_TRUE(game.waitForMainWindow()) << game.errors();
    const auto column = StandFirstPairOverAnOrangeBlock(game);
    if (HasFailure()) return;
    if (!column) {
      EXPECT_EQ(game.closeAndWait(), 0) << game.errors();
      continue;
    }
    game.tap("Down");
    // The group is gone from the screen: the game now pauses between the
    // steps of the clear, and the close request arrives in that pause.
    ASSERT_TRUE(WaitFor([&] { return WellCell(game.shot(), *column, kFirstSeededRow) != 0; }))
        << "the drop cleared nothing in column " << *column;
    game.clickClose();
    EXPECT_EQ(game.process().waitExit(kPatience), 0) << game.errors();
    ExpectDefaultTableWrittenOnce(game);
    EXPECT_EQ(game.errors(), "");
    return;
  }
  GTEST_SKIP() << "no start seeded an orange block on top";
}

}  // namespace
}  // namespace e2e
