// The main window as the desktop and the player see it, and the first
// moments of play.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/e2e/board_view.h"
#include "tests/e2e/game_session.h"
#include "tests/e2e/layout.h"
#include "tests/e2e/wait.h"

namespace e2e {
namespace {

using namespace layout;

bool Inside(Rect r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

struct Screen {
  int width, height;
  int x, y;  // where the main window should open
};

void ExpectOpensAt(const Screen& screen) {
  SCOPED_TRACE(testing::Message() << "screen " << screen.width << "x" << screen.height);
  XDisplay display({screen.width, screen.height, false});
  GameSession game(display);
  const auto window = game.waitForMainWindow();
  ASSERT_TRUE(window) << game.errors();
  EXPECT_EQ(window->bounds.w, kMainWidth);
  EXPECT_EQ(window->bounds.h, kMainHeight);
  EXPECT_EQ(window->bounds.x, screen.x);
  EXPECT_EQ(window->bounds.y, screen.y);
}

TEST(MainWindow, OpensCentredOnTheScreen) {
  for (const Screen screen : {Screen{1024, 768, 452, 250}, Screen{801, 601, 340, 167}}) ExpectOpensAt(screen);
}

TEST(MainWindow, OpensAtZeroOnAScreenSmallerThanItself) { ExpectOpensAt(Screen{100, 200, 0, 0}); }

TEST(MainWindow, ShowsTitleFrameGaugeAndPressEnter) {
  XDisplay display({});
  GameSession game(display);
  const auto window = game.waitForMainWindow();
  ASSERT_TRUE(window) << game.errors();
  EXPECT_EQ(window->name, "gloomtide");
  EXPECT_EQ(window->resName, "gloomtide");
  EXPECT_EQ(window->resClass, "gloomtide");

  const Image shot = game.shot();
  // Frame and panel cover the window: white shows only in the controls
  // that draw white on purpose.
  const Rect whiteAllowed[] = {kTitle, kCloseButton, kGauge, kNextCaption, kNext1, kNext2, kBoard, kScore};
  int stray = 0;
  for (int y = 0; y < kMainHeight; ++y) {
    for (int x = 0; x < kMainWidth; ++x) {
      const bool allowed =
          std::any_of(std::begin(whiteAllowed), std::end(whiteAllowed), [&](Rect r) { return Inside(r, x, y); });
      if (!allowed && shot.at(x, y) == kWhite) {
        if (++stray <= 5) ADD_FAILURE() << "white pixel at window (" << x << ", " << y << ")";
      }
    }
  }
  EXPECT_EQ(stray, 0);

  // The rise gauge of a new game: a white box 28 x 9, black inside.
  for (int y = 0; y < kGauge.h; ++y) {
    for (int x = 0; x < kGauge.w; ++x) {
      const bool edge = x == 0 || y == 0 || x == kGauge.w - 1 || y == kGauge.h - 1;
      EXPECT_EQ(shot.at(kGauge.x + x, kGauge.y + y), edge ? kWhite : kBlack) << "gauge pixel " << x << ", " << y;
    }
  }

  // "Press Enter" stands over the empty middle of the well.
  EXPECT_GT(shot.count(kPressEnter, kWhite), 20);
  EXPECT_EQ(game.closeAndWait(), 0) << game.errors();
}

TEST(MainWindow, EnterStartsPlayAndTheKeysMoveTurnAndDropThePair) {
  XDisplay display({});
  GameSession game(display);
  ASSERT_TRUE(game.waitForMainWindow()) << game.errors();
  game.tap("Return");

  // The first pair is two jack-o'-lanterns, BlockB left of BlockA at the
  // spawn columns 2 and 3; it comes into view as it falls.
  ASSERT_TRUE(WaitFor([&] { return SideBySide(FallingPair(game.shot(), 0), 2 * kCell); }))
      << "no orange pair in columns 2 and 3";
  EXPECT_EQ(game.shot().count(kPressEnter, kWhite), 0) << "\"Press Enter\" still shown in play";

  game.tap("Left");
  ASSERT_TRUE(WaitFor([&] { return SideBySide(FallingPair(game.shot(), 0), kCell); }))
      << "Left did not shift the pair to columns 1 and 2";

  // Up turns BlockB from the left of BlockA (column 2) to above it.
  game.tap("Up");
  ASSERT_TRUE(WaitFor([&] { return Stacked(FallingPair(game.shot(), 0), 2 * kCell); }))
      << "Up did not turn the pair upright in column 2";

  // Take it to a column whose top seeded block is not orange, so that the
  // drop clears nothing and the pair stays where it lands.
  const Image before = game.shot();
  int target = -1;
  for (int column = kColumns - 1; column >= 0 && target < 0; --column) {
    const auto top = WellCell(before, column, kFirstSeededRow);
    ASSERT_TRUE(top) << "seeded row " << kFirstSeededRow << " has no block in column " << column;
    if (*top != 0) target = column;
  }
  ASSERT_GE(target, 0);
  for (int column = 2; column != target;) {
    column += target > column ? 1 : -1;
    game.tap(target > 2 ? "Right" : "Left");
    ASSERT_TRUE(WaitFor([&] { return Stacked(FallingPair(game.shot(), 0), column * kCell); }))
        << "the pair did not reach column " << column;
  }

  // Down lands the pair on the stack of its column.
  game.tap("Down");
  ASSERT_TRUE(WaitFor([&] {
    const Image now = game.shot();
    return WellCell(now, target, kFirstSeededRow - 1) == 0 && WellCell(now, target, kFirstSeededRow - 2) == 0;
  })) << "the pair did not land in column "
      << target;

  // The landed pair counts towards the next rise: two red columns.
  EXPECT_TRUE(WaitFor([&] {
    const Image now = game.shot();
    return now.count({kGauge.x + 1, kGauge.y + 1, 2, 7}, Rgb{255, 0, 0}) == 14 &&
           now.count({kGauge.x + 3, kGauge.y + 1, 24, 7}, kBlack) == 24 * 7;
  })) << "the gauge does not show one landed pair";
  EXPECT_EQ(game.closeAndWait(), 0) << game.errors();
}

}  // namespace
}  // namespace e2e
