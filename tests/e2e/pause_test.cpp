// Pausing a game in play with P, as a player does: "PAUSE" in the "Press
// Enter" box, a pair that stands still, and a close while paused that still
// writes the score file.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/text.h"
#include "tests/e2e/board_view.h"
#include "tests/e2e/game_session.h"
#include "tests/e2e/layout.h"
#include "tests/e2e/wait.h"

namespace e2e {
namespace {

using namespace layout;
using namespace std::chrono_literals;

// Which pixels of the "Press Enter" box are white.
std::vector<bool> WhiteIn(const Image& window) {
  std::vector<bool> white;
  for (int y = kPressEnter.y; y < kPressEnter.y + kPressEnter.h; ++y)
    for (int x = kPressEnter.x; x < kPressEnter.x + kPressEnter.w; ++x) white.push_back(window.at(x, y) == kWhite);
  return white;
}

// The same, for `text` drawn as the game draws that label: bold, white,
// centred, in the game's font (the text is drawn without smoothing, so its
// pixels are exactly white whatever lies beneath).
std::vector<bool> LabelSaying(const std::string& text) {
  const auto font = platform::Font::Open({platform::Weight::Bold, kPressEnter.h});
  platform::Surface box(kPressEnter.w, kPressEnter.h, platform::Rgb{0, 0, 0});
  font->draw(box, (kPressEnter.w - font->textWidth(text)) / 2, 0, text, platform::Rgb{255, 255, 255});
  std::vector<bool> white;
  for (int y = 0; y < box.height(); ++y)
    for (int x = 0; x < box.width(); ++x) white.push_back(box.pixel(x, y) == platform::Rgb{255, 255, 255});
  return white;
}

TEST(Pausing, PHoldsTheGameUnderPauseAndAgainPlaysOnAndACloseWhilePausedSaves) {
  XDisplay display({});
  GameSession game(display);
  ASSERT_TRUE(game.waitForMainWindow()) << game.errors();
  // The comparison knows the label it must tell apart from "PAUSE".
  ASSERT_TRUE(WaitFor([&] { return WhiteIn(game.shot()) == LabelSaying("Press Enter"); }));

  game.tap("p");  // in Ready: nothing
  game.tap("Return");
  ASSERT_TRUE(WaitFor([&] { return FallingPair(game.shot(), 0).size() == 2; })) << "no pair came into view";
  game.tap("p");
  ASSERT_TRUE(WaitFor([&] { return WhiteIn(game.shot()) == LabelSaying("PAUSE"); })) << "no \"PAUSE\" in its box";

  // Ten ticks' worth and more: neither the fall nor a key moves the pair.
  const std::vector<Point> held = FallingPair(game.shot(), 0);
  game.tap("Left");
  game.tap("Down");
  EXPECT_FALSE(WaitFor([&] { return FallingPair(game.shot(), 0) != held; }, 1500ms)) << "the pair moved while paused";

  game.tap("p");
  EXPECT_TRUE(WaitFor([&] { return FallingPair(game.shot(), 0) != held; })) << "the pair did not fall on";
  EXPECT_EQ(WhiteIn(game.shot()), LabelSaying("")) << "the label went with the pause";

  game.tap("p");
  ASSERT_TRUE(WaitFor([&] { return WhiteIn(game.shot()) == LabelSaying("PAUSE"); }));
  EXPECT_EQ(game.closeAndWait(), 0) << game.errors();
  const ScoreLines file = ParseScoreFile(ReadFile(game.scoreFile()));
  EXPECT_TRUE(file.wellFormed) << ReadFile(game.scoreFile());
  EXPECT_EQ(file.entries, TableWithFirst("FOO", "0"));
}

}  // namespace
}  // namespace e2e
