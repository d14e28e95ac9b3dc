// Closing the game: by its close button or a termination signal, at rest,
// in play, in the middle of a clear and with the name dialog up, and what
// it leaves in its score file.

#include <gtest/gtest.h>

#include <signal.h>
#include <string.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "tests/e2e/game_session.h"
#include "tests/e2e/play.h"
#include "tests/e2e/wait.h"

namespace e2e {
namespace {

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

TEST(Closing, DuringAClearPauseEndsPromptlyAndWritesTheFileOnce) {
  XDisplay display({});
  const auto game = GameInAClearPause(display);
  if (HasFailure()) return;
  if (!game) GTEST_SKIP() << "no start seeded an orange block on top";
  game->clickClose();
  EXPECT_EQ(game->process().waitExit(kPatience), 0) << game->errors();
  ExpectDefaultTableWrittenOnce(*game);
  EXPECT_EQ(game->errors(), "");
}

enum class Moment { Ready, Playing, Clearing, NameDialog };

std::string Name(int signal) { return sigabbrev_np(signal); }
std::string Name(Moment moment) {
  switch (moment) {
    case Moment::Ready: return "Ready";
    case Moment::Playing: return "Playing";
    case Moment::Clearing: return "Clearing";
    case Moment::NameDialog: return "NameDialog";
  }
  return "?";
}

class ClosingBySignal : public testing::TestWithParam<std::tuple<int, Moment>> {};

// The game at the moment, or nothing (with the test failed or skipped).
std::unique_ptr<GameSession> GameAt(XDisplay& display, Moment moment) {
  if (moment == Moment::Clearing) return GameInAClearPause(display);
  auto game = std::make_unique<GameSession>(display);
  if (!game->waitForMainWindow()) {
    ADD_FAILURE() << "no main window: " << game->errors();
    return nullptr;
  }
  if (moment == Moment::Playing && !StartPlay(*game)) {
    ADD_FAILURE() << "play did not start";
    return nullptr;
  }
  if (moment == Moment::NameDialog) {
    // A name typed but not confirmed is the name entered.
    const auto dialog = game->playUntilNameDialog();
    if (!dialog || !TypeName(*game, display, *dialog, "Sig")) {
      ADD_FAILURE() << "no name dialog to type into";
      return nullptr;
    }
  }
  return game;
}

TEST_P(ClosingBySignal, RunsTheCloseSequenceOnceAndEndsWithExitCodeZero) {
  const auto [signal, moment] = GetParam();
  XDisplay display({});
  const auto game = GameAt(display, moment);
  if (HasFailure()) return;
  if (!game) GTEST_SKIP() << "no start seeded an orange block on top";

  // A second signal, of another kind, comes while the first is handled.
  game->process().signal(signal);
  game->process().signal(signal == SIGTERM ? SIGINT : SIGTERM);
  EXPECT_EQ(game->process().waitExit(kPatience), 0) << game->errors();
  EXPECT_EQ(game->errors(), "");

  if (moment != Moment::NameDialog) return ExpectDefaultTableWrittenOnce(*game);
  const ScoreLines file = ParseScoreFile(ReadFile(game->scoreFile()));
  ASSERT_TRUE(file.wellFormed) << ReadFile(game->scoreFile());
  EXPECT_TRUE(IsNumber(file.entries[1].second)) << file.entries[1].second;
  EXPECT_EQ(file.entries, TableWithFirst("Sig", file.entries[1].second));
  EXPECT_EQ(FilesIn(game->directory()), (std::set<std::string>{"gloomtide", "ini.ini"}));
}

INSTANTIATE_TEST_SUITE_P(
    Signals, ClosingBySignal,
    testing::Combine(testing::Values(SIGTERM, SIGINT, SIGHUP),
                     testing::Values(Moment::Ready, Moment::Playing, Moment::Clearing, Moment::NameDialog)),
    [](const auto& info) { return Name(std::get<0>(info.param)) + "_" + Name(std::get<1>(info.param)); });

}  // namespace
}  // namespace e2e
