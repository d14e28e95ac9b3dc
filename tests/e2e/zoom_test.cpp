// Whole-number zoom on screens of today's sizes: the default factor, the
// pictures of both windows (the 1x ones, enlarged block by block), the
// title drag, "+" and "-", the close button, the factor kept in the score
// file, and the name dialog at work.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

#include "tests/e2e/game_session.h"
#include "tests/e2e/layout.h"
#include "tests/e2e/wait.h"

namespace e2e {
namespace {

using namespace layout;

struct Screen {
  int width, height;
  int zoom;  // the factor the game opens at there
  bool windowManager;
};

void PrintTo(const Screen& screen, std::ostream* out) {
  *out << screen.width << "x" << screen.height << (screen.windowManager ? " with a window manager" : "");
}

// Where a window at `x`, `y` goes when its factor steps from `from` to
// `to`: around its centre, halves rounded toward zero.
std::pair<int, int> Resized(int x, int y, int from, int to) {
  return {x + (kMainWidth * from - kMainWidth * to) / 2, y + (kMainHeight * from - kMainHeight * to) / 2};
}

class ZoomOnScreen : public testing::TestWithParam<Screen> {};

TEST_P(ZoomOnScreen, DefaultFactorExactPicturesDragKeysCloseAndTheFile) {
  const Screen screen = GetParam();
  const int k = screen.zoom;
  XDisplay display({screen.width, screen.height, screen.windowManager});
  GameSession game(display);
  const auto opened = game.waitForMainWindow();
  ASSERT_TRUE(opened) << game.errors();
  ASSERT_EQ(game.zoom(), k);
  EXPECT_EQ(opened->bounds.x, (screen.width - kMainWidth * k) / 2);
  EXPECT_EQ(opened->bounds.y, (screen.height - kMainHeight * k) / 2);
  Player& hand = game.player();

  // The drag moves the window by exactly the pointer's way, which is no
  // multiple of the factor.
  int x = opened->bounds.x - 37, y = opened->bounds.y + 23;
  hand.drag(1, opened->bounds.x + 40 * k, opened->bounds.y + 10 * k, -37, 23);
  const auto at = [&](int zoom, int wx, int wy) {
    const auto w = game.mainWindow();
    return w && game.zoom() == zoom && w->bounds.x == wx && w->bounds.y == wy;
  };
  ASSERT_TRUE(WaitFor([&] { return at(k, x, y); })) << "the title drag did not move the window by the pointer's way";
  hand.moveTo(0, 0);  // off the window, so that no button shows the pointer
  std::optional<Image> start;
  ASSERT_TRUE(WaitFor([&] { return static_cast<bool>(start = Reduce(game.shot(), k)); }))
      << "the picture is not made of whole " << k << " x " << k << " blocks";

  // Down to 1x, then up to one step past where it started: at every step
  // the window keeps its centre and shows that same picture, enlarged.
  int zoom = k;
  const auto step = [&](const std::string& key, int to) {
    SCOPED_TRACE(key + " to " + std::to_string(to));
    game.tap(key);
    std::tie(x, y) = Resized(x, y, zoom, to);
    zoom = to;
    ASSERT_TRUE(WaitFor([&] { return at(to, x, y); })) << "no resize around the centre";
    std::optional<Image> reduced;
    EXPECT_TRUE(WaitFor([&] { return (reduced = Reduce(game.shot(), to)) && *reduced == *start; }))
        << (reduced ? "not the same picture" : "not made of whole blocks");
  };
  for (int to = k - 1; to >= 1; --to) step(to % 2 ? "minus" : "KP_Subtract", to);
  for (int to = 2; to <= k + 1; ++to) step(to % 2 ? "plus" : "KP_Add", to);
  if (k == 1) {
    // 3x does not fit on this screen: "+" does nothing, so "-" comes to 1x.
    game.tap("plus");
    step("minus", 1);
    step("equal", 2);
  }
  if (HasFailure()) return;
  const int chosen = zoom;

  ASSERT_EQ(game.closeAndWait(), 0) << game.errors();
  const std::string saved = ReadFile(game.scoreFile());
  const ScoreLines file = ParseScoreFile(saved);
  EXPECT_TRUE(file.wellFormed) << saved;
  EXPECT_EQ(file.entries, TableWithFirst("FOO", "0"));
  const std::vector<std::pair<std::string, KeyLines>> window = {{"Window", {{"Scale", std::to_string(chosen)}}}};
  EXPECT_EQ(file.others, window) << saved;

  // The next start opens at the factor chosen, and writes the file back as
  // it was.
  GameSession::Options again;
  again.prepare = [&](const std::filesystem::path& directory) { WriteFile(directory / "ini.ini", saved); };
  GameSession next(display, again);
  ASSERT_TRUE(next.waitForMainWindow()) << next.errors();
  EXPECT_EQ(next.zoom(), chosen);
  EXPECT_EQ(next.closeAndWait(), 0) << next.errors();
  EXPECT_EQ(ReadFile(next.scoreFile()), saved);
}

INSTANTIATE_TEST_SUITE_P(Screens, ZoomOnScreen,
                         testing::Values(Screen{1024, 768, 1, false}, Screen{2560, 1440, 2, true},
                                         Screen{3840, 2160, 3, false}),
                         [](const testing::TestParamInfo<Screen>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                  (info.param.windowManager ? "WithWindowManager" : "");
                         });

// Whether the edit box of a 1x dialog picture shows its caret: a column of
// the text's colour just right of the selection, which is there only
// while the dialog has the keyboard.
bool ShowsCaret(const Image& dialog) {
  constexpr Rgb kSelection{0, 0, 128};
  for (int x = kDialogEdit.x + 1; x < kDialogEdit.x + kDialogEdit.w; ++x) {
    int rows = 0;
    for (int y = kDialogEdit.y; y < kDialogEdit.y + kDialogEdit.h; ++y) {
      rows += dialog.at(x, y) == kBlack && dialog.at(x - 1, y) == kSelection;
    }
    if (rows >= 8) return true;
  }
  return false;
}

// The name dialog at 1x, 2x and 3x (asked for on the command line, which
// the file does not keep): the same picture, enlarged, and it takes a name
// typed and confirmed by Enter or by its OK button.
TEST(Zoom, NameDialogAtEveryFactor) {
  XDisplay display({2560, 1440, false});
  std::optional<Image> oneX;
  for (const int k : {1, 2, 3}) {
    SCOPED_TRACE("zoom " + std::to_string(k));
    GameSession::Options options;
    options.arguments = {"--scale", std::to_string(k)};
    GameSession game(display, options);
    ASSERT_TRUE(game.waitForMainWindow()) << game.errors();
    ASSERT_EQ(game.zoom(), k);
    game.player().moveTo(0, 0);

    const auto dialog = game.playUntilNameDialog();
    ASSERT_TRUE(dialog) << "no name dialog after a minute and a half of drops";
    EXPECT_EQ(dialog->bounds.x, (display.width() - kDialogWidth * k) / 2);
    EXPECT_EQ(dialog->bounds.y, (display.height() - kDialogHeight * k) / 2);
    std::optional<Image> reduced;
    EXPECT_TRUE(WaitFor([&] {
      reduced = Reduce(display.grab(dialog->bounds), k);
      return reduced && ShowsCaret(*reduced) && (!oneX || *reduced == *oneX);
    })) << (reduced ? "not the 1x picture with the caret" : "not made of whole blocks");
    if (!oneX) oneX = reduced;

    game.player().type("QzPk");
    if (k == 3) {
      game.player().click(dialog->bounds.x + 92 * k, dialog->bounds.y + 100 * k);  // OK
    } else {
      game.tap("Return");
    }
    ASSERT_TRUE(WaitFor([&] { return !display.viewable(dialog->id); })) << "the dialog did not close";
    ASSERT_EQ(game.closeAndWait(), 0) << game.errors();
    const ScoreLines file = ParseScoreFile(ReadFile(game.scoreFile()));
    ASSERT_TRUE(file.wellFormed) << ReadFile(game.scoreFile());
    EXPECT_EQ(file.entries[0], std::make_pair(std::string("name0"), std::string("QzP")));
    EXPECT_TRUE(file.others.empty()) << "--scale was kept";
  }
}

}  // namespace
}  // namespace e2e
