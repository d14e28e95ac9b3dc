// A confirmed score stays in the score file whatever happens next: the
// game killed, its display gone, other copies of the game closing after it.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/game_session.h"
#include "tests/e2e/play.h"
#include "tests/e2e/wait.h"

namespace e2e {
namespace {

// Plays a game to its end and enters `name`; gives the score entered, once
// the score file holds it.
std::optional<std::string> EnterAScore(GameSession& game, const std::string& name,
                                       const std::filesystem::path& scoreFile) {
  if (!game.waitForMainWindow()) return std::nullopt;
  const auto dialog = game.playUntilNameDialog();
  if (!dialog || !ConfirmName(game, *dialog, name)) return std::nullopt;
  // Saved at once: the file holds the name, even before any close.
  std::optional<std::string> score;
  WaitFor([&] {
    const ScoreLines file = ParseScoreFile(ReadFile(scoreFile));
    for (std::size_t i = 0; file.wellFormed && i + 1 < file.entries.size(); i += 2) {
      if (file.entries[i].second == name) score = file.entries[i + 1].second;
    }
    return score.has_value();
  });
  return score;
}

enum class Ending { Killed, DisplayLost };

class AbruptEnd : public testing::TestWithParam<Ending> {};

TEST_P(AbruptEnd, InTheNextGameKeepsTheScoreConfirmedBefore) {
  XDisplay display({});
  GameSession game(display);
  const auto score = EnterAScore(game, "Kep", game.scoreFile());
  ASSERT_TRUE(score) << "no score entered: " << game.errors();
  game.tap("Return");  // to Ready
  ASSERT_TRUE(StartPlay(game));

  if (GetParam() == Ending::Killed) {
    game.process().signal(SIGKILL);
    EXPECT_EQ(game.process().waitExit(kPatience), 128 + SIGKILL);
  } else {
    display.killServer();
    // Ended by itself, not by a signal, so with no core dump; and it says
    // why in one line.
    const auto code = game.process().waitExit(kPatience);
    ASSERT_TRUE(code) << "still running without its display";
    EXPECT_GT(*code, 0);
    EXPECT_LT(*code, 128) << "ended by signal " << *code - 128;
    const std::string errors = game.errors();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find("display"), std::string::npos) << errors;
  }

  const ScoreLines file = ParseScoreFile(ReadFile(game.scoreFile()));
  EXPECT_TRUE(file.wellFormed) << ReadFile(game.scoreFile());
  EXPECT_EQ(file.entries, TableWithFirst("Kep", *score));
  EXPECT_EQ(FilesIn(game.directory()), (std::set<std::string>{"gloomtide", "ini.ini"}));
}

INSTANTIATE_TEST_SUITE_P(Endings, AbruptEnd, testing::Values(Ending::Killed, Ending::DisplayLost),
                         [](const auto& info) { return info.param == Ending::Killed ? "Killed" : "DisplayLost"; });

// Two copies of the game share one score file, each on a display of its
// own; a third copy, started first, changes nothing and closes last.
class TwoCopies : public testing::TestWithParam<bool> {};

TEST_P(TwoCopies, EachKeepsTheOthersScoreWhicheverClosesFirst) {
  const bool firstClosesFirst = GetParam();
  XDisplay displayA({}), displayB({}), displayC({});
  GameSession a(displayA);
  GameSession::Options same;
  same.command = {(a.directory() / "gloomtide").string()};
  GameSession idle(displayC, same);
  ASSERT_TRUE(idle.waitForMainWindow()) << idle.errors();
  GameSession b(displayB, same);

  const auto scoreA = EnterAScore(a, "Aaa", a.scoreFile());
  ASSERT_TRUE(scoreA) << a.errors();
  const auto scoreB = EnterAScore(b, "Bbb", a.scoreFile());
  ASSERT_TRUE(scoreB) << b.errors();

  GameSession& firstToClose = firstClosesFirst ? a : b;
  GameSession& secondToClose = firstClosesFirst ? b : a;
  EXPECT_EQ(firstToClose.closeAndWait(), 0) << firstToClose.errors();
  EXPECT_EQ(secondToClose.closeAndWait(), 0) << secondToClose.errors();
  EXPECT_EQ(idle.closeAndWait(), 0) << idle.errors();

  const ScoreLines file = ParseScoreFile(ReadFile(a.scoreFile()));
  ASSERT_TRUE(file.wellFormed) << ReadFile(a.scoreFile());
  std::vector<std::pair<std::string, std::string>> names;
  std::vector<long> scores;
  for (std::size_t i = 0; i < file.entries.size(); i += 2) {
    names.emplace_back(file.entries[i].second, file.entries[i + 1].second);
    scores.push_back(std::stol(file.entries[i + 1].second));
  }
  EXPECT_EQ(std::count(names.begin(), names.end(), std::pair{std::string("Aaa"), *scoreA}), 1)
      << ReadFile(a.scoreFile());
  EXPECT_EQ(std::count(names.begin(), names.end(), std::pair{std::string("Bbb"), *scoreB}), 1)
      << ReadFile(a.scoreFile());
  EXPECT_TRUE(std::is_sorted(scores.rbegin(), scores.rend())) << ReadFile(a.scoreFile());
  EXPECT_EQ(FilesIn(a.directory()), (std::set<std::string>{"gloomtide", "ini.ini"}));
}

INSTANTIATE_TEST_SUITE_P(CloseOrders, TwoCopies, testing::Bool(),
                         [](const auto& info) { return info.param ? "FirstClosesFirst" : "SecondClosesFirst"; });

}  // namespace
}  // namespace e2e
