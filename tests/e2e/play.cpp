#include "tests/e2e/play.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "tests/e2e/board_view.h"
#include "tests/e2e/layout.h"
#include "tests/e2e/wait.h"

namespace e2e {

using namespace layout;

std::set<std::string> FilesIn(const std::filesystem::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) names.insert(entry.path().filename());
  return names;
}

bool StartPlay(GameSession& game) {
  game.tap("Return");
  // The pair enters over columns 2 and 3, in whatever colours.
  return WaitFor([&] {
    const Image shot = game.shot();
    std::vector<Point> pair;
    for (int colour = 0; colour < kColours; ++colour) {
      const std::vector<Point> blocks = FallingPair(shot, colour);
      pair.insert(pair.end(), blocks.begin(), blocks.end());
    }
    return SideBySide(pair, 2 * kCell);
  });
}

bool TypeName(GameSession& game, XDisplay& display, const TopWindow& dialog, const std::string& name) {
  const int zoom = game.zoom();
  const Rect box{dialog.bounds.x + kDialogEdit.x * zoom, dialog.bounds.y + kDialogEdit.y * zoom, kDialogEdit.w * zoom,
                 kDialogEdit.h * zoom};
  const Rect inside{0, 0, box.w, box.h};
  constexpr Rgb kSelection{0, 0, 128};
  // Painted, with the whole text selected.
  if (!WaitFor([&] { return display.grab(box).count(inside, kSelection) > 0; })) return false;
  // Every letter adds black pixels; the caret only moves.
  for (const char letter : name) {
    const int before = display.grab(box).count(inside, kBlack);
    game.player().type(std::string(1, letter));
    if (!WaitFor([&] { return display.grab(box).count(inside, kBlack) > before; })) return false;
  }
  return true;
}

bool ConfirmName(GameSession& game, const TopWindow& dialog, const std::string& name) {
  game.player().type(name);
  game.tap("Return");
  return game.waitUntilGone(dialog);
}

namespace {

// Starts play and stands the first (orange) pair upright over a column
// whose top seeded block is orange too, so that the drop clears a group.
// Gives that column, or nothing when the seeded row has no orange block.
std::optional<int> StandFirstPairOverAnOrangeBlock(GameSession& game) {
  // The first pair of a run is orange.
  if (!StartPlay(game) || FallingPair(game.shot(), 0).size() != 2) {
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

}  // namespace

std::unique_ptr<GameSession> GameInAClearPause(XDisplay& display) {
  for (int attempt = 0; attempt < 6; ++attempt) {
    auto game = std::make_unique<GameSession>(display);
    if (!game->waitForMainWindow()) {
      ADD_FAILURE() << "no main window: " << game->errors();
      return nullptr;
    }
    const auto column = StandFirstPairOverAnOrangeBlock(*game);
    if (testing::Test::HasFailure()) return nullptr;
    if (!column) {
      EXPECT_EQ(game->closeAndWait(), 0) << game->errors();
      continue;
    }
    game->tap("Down");
    // The group is gone from the screen: the game now pauses between the
    // steps of the clear.
    if (!WaitFor([&] { return WellCell(game->shot(), *column, kFirstSeededRow) != 0; })) {
      ADD_FAILURE() << "the drop cleared nothing in column " << *column;
      return nullptr;
    }
    return game;
  }
  return nullptr;
}

}  // namespace e2e
