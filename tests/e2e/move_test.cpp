// Moving the borderless main window by dragging its title, with and
// without a window manager.

#include <gtest/gtest.h>

#include "tests/e2e/game_session.h"
#include "tests/e2e/layout.h"
#include "tests/e2e/wait.h"

namespace e2e {
namespace {

bool At(GameSession& game, int x, int y) {
  const auto window = game.mainWindow();
  return window && window->bounds.x == x && window->bounds.y == y;
}

void ExpectOnlyALeftDragOnTheTitleMoves(bool windowManager) {
  SCOPED_TRACE(windowManager ? "with a window manager" : "without a window manager");
  XDisplay display({1024, 768, windowManager});
  GameSession game(display);
  const auto window = game.waitForMainWindow();
  ASSERT_TRUE(window) << game.errors();
  const int x = window->bounds.x, y = window->bounds.y;
  Player& hand = game.player();

  // Neither of these moves it; if one did, the window would end up off
  // by that drag after the left drag below, which is told by its end place.
  hand.drag(3, x + 40, y + 10, 60, 40);   // right button on the title
  hand.drag(1, x + 94, y + 10, 60, 40);   // left button beside the title
  hand.drag(1, x + 60, y + 240, 60, 40);  // left button on the board

  // The left drag on the title moves it by the drag's distance, following
  // the pointer while the button is still held.
  bool followed = false;
  hand.drag(1, x + 40, y + 10, 30, 20, [&] { followed = WaitFor([&] { return At(game, x + 30, y + 20); }); });
  EXPECT_TRUE(followed) << "the window did not follow a left drag on its title";
  EXPECT_TRUE(WaitFor([&] { return At(game, x + 30, y + 20); }));
  const auto moved = game.mainWindow();
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->bounds.x, x + 30);
  EXPECT_EQ(moved->bounds.y, y + 20);
  EXPECT_EQ(game.closeAndWait(), 0) << game.errors();
}

TEST(WindowMove, OnlyALeftDragOnTheTitleMovesTheWindow) {
  for (bool windowManager : {true, false}) ExpectOnlyALeftDragOnTheTitleMoves(windowManager);
}

}  // namespace
}  // namespace e2e
