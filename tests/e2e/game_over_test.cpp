// A whole game played with real key presses, to game over, the name
// dialog, the table, and back to a new game; then the table in the file.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/game_session.h"
#include "tests/e2e/layout.h"
#include "tests/e2e/play.h"
#include "tests/e2e/wait.h"

namespace e2e {
namespace {

using namespace layout;

// Pixels of `area` that are white in `after` and were not in `before`.
int TurnedWhite(const Image& before, const Image& after, Rect area) {
  int n = 0;
  for (int y = area.y; y < area.y + area.h; ++y) {
    for (int x = area.x; x < area.x + area.w; ++x) {
      if (after.at(x, y) == kWhite && before.at(x, y) != kWhite) ++n;
    }
  }
  return n;
}

TEST(GameOver, NameDialogTableAndNewGame) {
  XDisplay display({});
  GameSession game(display);
  const auto opened = game.waitForMainWindow();
  ASSERT_TRUE(opened) << game.errors();

  // Out of the way of the dialog, which opens centred over it, so that
  // the table can be seen appear when the dialog goes.
  const int left = 40, top = 10;
  game.player().drag(1, opened->bounds.x + 40, opened->bounds.y + 10, left - opened->bounds.x, top - opened->bounds.y);
  ASSERT_TRUE(WaitFor([&] {
    const auto w = game.mainWindow();
    return w && w->bounds.x == left && w->bounds.y == top;
  })) << "the window did not move out of the way";

  // Drop every pair where it spawns until the middle columns overflow.
  const std::optional<TopWindow> dialog = game.playUntilNameDialog();
  ASSERT_TRUE(dialog) << "no name dialog after a minute and a half of drops";
  EXPECT_EQ(dialog->bounds.x, (display.width() - kDialogWidth) / 2);
  EXPECT_EQ(dialog->bounds.y, (display.height() - kDialogHeight) / 2);
  EXPECT_EQ(dialog->name, "gloomtide");

  // The labels are still hidden while the dialog is up.
  const Image during = game.shot();

  // "Foo" is selected, so typing replaces it; the fourth letter is refused.
  ASSERT_TRUE(ConfirmName(game, *dialog, "QzPk")) << "the dialog did not close on Enter";

  // "GAMEOVER" and the table appear over the board.
  EXPECT_TRUE(WaitFor([&] {
    const Image after = game.shot();
    return TurnedWhite(during, after, kGameOver) >= 10 && TurnedWhite(during, after, kTableNames) >= 10 &&
           TurnedWhite(during, after, kTableScores) >= 10;
  })) << "no GAMEOVER and table text after the dialog";

  // Enter leads to Ready: a fresh well with "Press Enter", the table gone.
  game.tap("Return");
  // Where the table stood, above and below "Press Enter" and above the
  // seeded rows (whose ghosts are white).
  const int tableWidth = kTableScores.x + kTableScores.w - kTableNames.x;
  const int belowPressEnter = kPressEnter.y + kPressEnter.h;
  const Rect tableAbove{kTableNames.x, kTableNames.y, tableWidth, kPressEnter.y - kTableNames.y};
  const Rect tableBelow{kTableNames.x, belowPressEnter, tableWidth,
                        kBoard.y + kFirstSeededRow * kCell - belowPressEnter};
  EXPECT_TRUE(WaitFor([&] {
    const Image ready = game.shot();
    return ready.count(kPressEnter, kWhite) > 20 && ready.count(kGameOver, kWhite) == 0 &&
           ready.count(tableAbove, kWhite) == 0 && ready.count(tableBelow, kWhite) == 0;
  })) << "Enter after game over did not lead to a new game in Ready";

  EXPECT_EQ(game.closeAndWait(), 0) << game.errors();
  // A copy of the game that may write beside itself keeps its file there.
  ASSERT_TRUE(std::filesystem::is_regular_file(game.scoreFile())) << game.errors();
  const ScoreLines file = ParseScoreFile(ReadFile(game.scoreFile()));
  ASSERT_TRUE(file.wellFormed) << ReadFile(game.scoreFile());
  const std::string score = file.entries[1].second;
  EXPECT_TRUE(IsNumber(score)) << score;
  EXPECT_EQ(file.entries, TableWithFirst("QzP", score));
}

}  // namespace
}  // namespace e2e
