// Labels, images, flat buttons and the edit box, as a window composes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "platform/edit_box.h"
#include "platform/flat_button.h"
#include "platform/label.h"
#include "tests/platform/window_test_support.h"

namespace platform {
namespace {

using testing::BlockFont;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kRed{200, 0, 0};
constexpr Rgb kBlue{0, 0, 200};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kGrey{128, 128, 128};

// The smallest rectangle holding every pixel of `colour` inside `within`.
Rect InkBox(const Surface& s, Rgb colour, Rect within) {
  Rect box;
  for (int y = within.y; y < within.y + within.h; ++y) {
    for (int x = within.x; x < within.x + within.w; ++x) {
      if (s.pixel(x, y) == colour) box = Unite(box, {x, y, 1, 1});
    }
  }
  return box;
}

class ControlsTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window_.show();  // the event loop paints only windows on show
  }

  EventLoop loop_;
  Window window_{loop_, 100, 60};
  Image& backdrop_ = window_.add<Image>(Rect{0, 0, 100, 60}, Surface(100, 60, kBlack));
};

TEST_F(ControlsTest, LabelStaysOnTopWhenTheImageBeneathChanges) {
  Label& label = window_.add<Label>(Rect{0, 0, 40, 12}, LabelStyle{font_, kWhite}, "ab");
  loop_.pumpPending();
  EXPECT_EQ(window_.picture().pixel(1, 2), kWhite);

  backdrop_.picture().fill({0, 0, 100, 60}, kBlue);
  backdrop_.repaint();
  loop_.pumpPending();
  EXPECT_EQ(window_.picture().pixel(1, 2), kWhite);
  EXPECT_EQ(window_.picture().pixel(30, 30), kBlue);

  label.setVisible(false);
  loop_.pumpPending();
  EXPECT_EQ(window_.picture().pixel(1, 2), kBlue);
}

TEST_F(ControlsTest, RepaintNowComposesOnlyTheAreaAsked) {
  window_.add<Label>(Rect{0, 0, 40, 12}, LabelStyle{font_, kWhite}, "ab");
  loop_.pumpPending();
  backdrop_.picture().fill({0, 0, 100, 60}, kBlue);
  window_.repaintNow({0, 0, 3, 60});
  EXPECT_EQ(window_.picture().pixel(1, 2), kWhite);  // the label is drawn again on top
  EXPECT_EQ(window_.picture().pixel(2, 30), kBlue);
  EXPECT_EQ(window_.picture().pixel(3, 30), kBlack);  // outside: untouched until asked
}

// Images hide what lies beneath only where they paint every pixel.
TEST_F(ControlsTest, SeeThroughOrSmallImagesLetTheBackdropShow) {
  const Rgb magenta{255, 0, 255};
  backdrop_.picture().fill({0, 0, 100, 60}, kBlue);
  Image& keyed = window_.add<Image>(Rect{0, 0, 100, 60}, Surface(100, 60, kRed));
  keyed.picture().setPixel(5, 5, magenta);
  keyed.setSeeThrough(magenta);
  window_.add<Image>(Rect{50, 0, 50, 60}, Surface(20, 60, kGreen));  // smaller than its bounds
  window_.repaintNow({0, 0, 100, 60});
  EXPECT_EQ(window_.picture().pixel(5, 5), kBlue);
  EXPECT_EQ(window_.picture().pixel(6, 5), kRed);
  EXPECT_EQ(window_.picture().pixel(60, 5), kGreen);
  EXPECT_EQ(window_.picture().pixel(80, 5), kRed);
}

struct LabelCase {
  const char* name;
  Align align;
  bool centreVertically;
  const char* text;
  Rect firstLineInk;
  Rect secondLineInk;  // empty when the text has one line
};
void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

class LabelLayout : public ControlsTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LabelLayout, PlacesEachLine) {
  const LabelCase& c = GetParam();
  const Rect bounds{10, 5, 60, 40};
  window_.add<Label>(bounds, LabelStyle{font_, kWhite, c.align, c.centreVertically}, c.text);
  loop_.pumpPending();
  // A line's ink is 10 rows high and the next line's starts 12 rows lower.
  const int split = c.firstLineInk.y + BlockFont::kHeight - 1;
  EXPECT_EQ(InkBox(window_.picture(), kWhite, {0, 0, 100, split}), c.firstLineInk);
  EXPECT_EQ(InkBox(window_.picture(), kWhite, {0, split, 100, 60 - split}), c.secondLineInk);
}

// Two characters are 12 pixels wide; a glyph's ink starts one row down and
// is 11 x 10. The label is 60 x 40 at (10, 5).
INSTANTIATE_TEST_SUITE_P(
    Alignments, LabelLayout,
    ::testing::Values(LabelCase{"Left", Align::Left, false, "ab", {10, 6, 11, 10}, {}},
                      LabelCase{"Right", Align::Right, false, "ab", {58, 6, 11, 10}, {}},
                      LabelCase{"Centre", Align::Centre, false, "ab", {34, 6, 11, 10}, {}},
                      LabelCase{"CentredVertically", Align::Left, true, "ab", {10, 20, 11, 10}, {}},
                      LabelCase{"TwoLinesVertically", Align::Left, true, "ab\rc", {10, 14, 11, 10}, {10, 26, 5, 10}},
                      LabelCase{"CarriageReturnLeft", Align::Left, false, "ab\rc\r", {10, 6, 11, 10}, {10, 18, 5, 10}},
                      LabelCase{"CarriageReturnRight", Align::Right, false, "ab\rc", {58, 6, 11, 10}, {64, 18, 5, 10}},
                      LabelCase{
                          "CarriageReturnCentre", Align::Centre, false, "abcd\rc", {28, 6, 23, 10}, {37, 18, 5, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, RightAlignedLabelKeepsItsRightEdgeAsTheTextChanges) {
  LabelStyle style{font_, kWhite, Align::Right};
  style.widthFollowsText = true;
  Label& score = window_.add<Label>(Rect{40, 5, 20, 12}, style, "123");
  EXPECT_EQ(score.bounds(), (Rect{42, 5, 18, 12}));
  loop_.pumpPending();

  score.setText("1234 Pts");
  EXPECT_EQ(score.bounds(), (Rect{12, 5, 48, 12}));
  loop_.pumpPending();
  EXPECT_EQ(InkBox(window_.picture(), kWhite, {0, 0, 100, 60}), (Rect{12, 6, 47, 10}));

  score.setText("7");
  EXPECT_EQ(score.bounds(), (Rect{54, 5, 6, 12}));
  loop_.pumpPending();
  // The longer text it had is gone from the picture.
  EXPECT_EQ(InkBox(window_.picture(), kWhite, {0, 0, 100, 60}), (Rect{54, 6, 5, 10}));
}

TEST_F(ControlsTest, LabelReportsPressesOfAnyButtonRelativeToItself) {
  Label& title = window_.add<Label>(Rect{10, 3, 79, 16}, LabelStyle{font_, kWhite}, "Title");
  std::vector<std::tuple<MouseButton, int, int>> presses;
  title.onMouseDown = [&](MouseButton b, int x, int y) { presses.emplace_back(b, x, y); };
  PushButton(window_, true, 15, 5, SDL_BUTTON_RIGHT);
  PushButton(window_, false, 15, 5, SDL_BUTTON_RIGHT);
  PushButton(window_, true, 95, 5, SDL_BUTTON_RIGHT);  // not on the label
  loop_.pumpPending();
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0], std::make_tuple(MouseButton::Right, 5, 2));
}

// A flat button over a red backdrop, with an 8 x 8 glyph: green (its
// bottom-left colour, so see-through) around a white 2 x 2 middle.
class FlatButtonTest : public ControlsTest {
 protected:
  FlatButtonTest() {
    backdrop_.picture().fill({0, 0, 100, 60}, kRed);
    Surface glyph(8, 8, kGreen);
    glyph.fill({3, 3, 2, 2}, kWhite);
    button_ = &window_.add<FlatButton>(Rect{10, 10, 16, 16}, glyph);
    button_->onClick = [this] { ++clicks_; };
  }
  Rgb at(int x, int y) const { return window_.picture().pixel(x, y); }

  FlatButton* button_ = nullptr;
  int clicks_ = 0;
};

TEST_F(FlatButtonTest, GlyphBackgroundIsSeeThroughAndEdgesFollowThePointer) {
  loop_.pumpPending();
  EXPECT_EQ(at(14, 14), kRed);  // the glyph's green
  EXPECT_EQ(at(17, 17), kWhite);
  EXPECT_EQ(at(10, 10), kRed);  // no border while the pointer is away
  EXPECT_EQ(at(25, 25), kRed);

  PushMotion(window_, 12, 12);
  loop_.pumpPending();
  EXPECT_EQ(at(10, 10), kWhite);  // raised
  EXPECT_EQ(at(25, 25), kGrey);

  PushButton(window_, true, 12, 12);
  loop_.pumpPending();
  EXPECT_EQ(at(10, 10), kGrey);  // sunken
  EXPECT_EQ(at(25, 25), kWhite);
  EXPECT_EQ(at(19, 19), kWhite);  // the glyph moves a pixel down and right
  EXPECT_EQ(at(17, 17), kRed);

  PushMotion(window_, 50, 50);  // dragged off while held: back to flat
  loop_.pumpPending();
  EXPECT_EQ(at(10, 10), kRed);
  PushButton(window_, false, 50, 50);
  PushWindowEvent(window_, SDL_WINDOWEVENT_LEAVE);
  loop_.pumpPending();
  EXPECT_EQ(at(10, 10), kRed);
  EXPECT_EQ(clicks_, 0);
}

struct ClickCase {
  const char* name;
  int downX, downY, upX, upY;
  Uint8 button;
  int clicks;
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class FlatButtonClicks : public FlatButtonTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(FlatButtonClicks, ClickOnlyOnLeftReleaseInside) {
  const ClickCase& c = GetParam();
  PushButton(window_, true, c.downX, c.downY, c.button);
  PushMotion(window_, c.upX, c.upY);
  PushButton(window_, false, c.upX, c.upY, c.button);
  loop_.pumpPending();
  EXPECT_EQ(clicks_, c.clicks);
}

INSTANTIATE_TEST_SUITE_P(Presses, FlatButtonClicks,
                         ::testing::Values(ClickCase{"InsideInside", 12, 12, 20, 20, SDL_BUTTON_LEFT, 1},
                                           ClickCase{"InsideOutside", 12, 12, 40, 40, SDL_BUTTON_LEFT, 0},
                                           ClickCase{"OutsideInside", 40, 40, 12, 12, SDL_BUTTON_LEFT, 0},
                                           ClickCase{"RightButton", 12, 12, 12, 12, SDL_BUTTON_RIGHT, 0},
                                           ClickCase{"MiddleButton", 12, 12, 12, 12, SDL_BUTTON_MIDDLE, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Something typed into the box: a key or a piece of text.
using Typing = std::variant<SDL_Keycode, const char*>;

struct EditCase {
  const char* name;
  const char* start;
  std::vector<Typing> typed;
  const char* text;
  std::size_t caret;
};
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class EditBoxTest : public ControlsTest, public ::testing::WithParamInterface<EditCase> {};

// The box opens with its whole text selected, as the name box does.
TEST_P(EditBoxTest, EditsAsTyped) {
  const EditCase& c = GetParam();
  EditBox& box = window_.add<EditBox>(Rect{24, 20, 60, 20}, font_);
  box.setMaxLength(3);
  box.setText(c.start);
  window_.show();
  for (const Typing& t : c.typed) {
    if (const auto* key = std::get_if<SDL_Keycode>(&t)) {
      PushKey(window_, *key);
      PushKey(window_, *key, false);
    } else {
      PushText(window_, std::get<const char*>(t));
    }
  }
  loop_.pumpPending();
  EXPECT_EQ(box.text(), c.text);
  EXPECT_EQ(box.caret(), c.caret);
}

INSTANTIATE_TEST_SUITE_P(
    Typing, EditBoxTest,
    ::testing::Values(
        EditCase{"TypingReplacesTheSelection", "Foo", {"x"}, "x", 1},
        EditCase{"FourthCharacterRefused", "Foo", {"a", "b", "c", "d"}, "abc", 3},
        EditCase{"LongTextCutAtTheLimit", "", {"wxyz"}, "wxy", 3},
        EditCase{"FullBoxRefusesAtTheEnd", "Foo", {SDLK_END, "d"}, "Foo", 3},
        EditCase{"BackspaceAtTheEnd", "Foo", {SDLK_END, SDLK_BACKSPACE}, "Fo", 2},
        EditCase{"BackspaceClearsTheSelection", "Foo", {SDLK_BACKSPACE}, "", 0},
        EditCase{"DeleteAtTheStart", "Foo", {SDLK_HOME, SDLK_DELETE}, "oo", 0},
        EditCase{"DeleteAtTheEndDoesNothing", "Foo", {SDLK_END, SDLK_DELETE}, "Foo", 3},
        EditCase{"RightThenBackspace", "Foo", {SDLK_HOME, SDLK_RIGHT, SDLK_BACKSPACE}, "oo", 0},
        EditCase{"LeftCollapsesToTheStart", "Foo", {SDLK_LEFT, "x"}, "Foo", 0},
        EditCase{"LeftThenTypeInTheMiddle", "Fo", {SDLK_END, SDLK_LEFT, "x"}, "Fxo", 2},
        EditCase{"RightCollapsesToTheEnd", "ab", {SDLK_RIGHT, "c"}, "abc", 3},
        EditCase{"HomeStopsAtZero", "ab", {SDLK_HOME, SDLK_LEFT, SDLK_BACKSPACE}, "ab", 0},
        EditCase{"CharactersNotBytes", "", {"\xC3\xA9", "\xC3\xBC", "\xC3\x9F", "x"}, "\xC3\xA9\xC3\xBC\xC3\x9F", 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, EditBoxShowsItsSelectionUntilTheCaretMoves) {
  EditBox& box = window_.add<EditBox>(Rect{24, 20, 60, 20}, font_);
  box.setText("Foo");
  const Rgb selection{0, 0, 128};
  window_.show();
  loop_.pumpPending();
  EXPECT_FALSE(IsEmpty(InkBox(window_.picture(), selection, box.bounds())));
  EXPECT_EQ(window_.picture().pixel(70, 30), kWhite);  // the box's own background

  PushKey(window_, SDLK_END);
  loop_.pumpPending();
  EXPECT_TRUE(IsEmpty(InkBox(window_.picture(), selection, box.bounds())));
  EXPECT_FALSE(IsEmpty(InkBox(window_.picture(), kBlack, {28, 24, 30, 12})));  // the text
}

// The tails of "g", "j", "p", "q" and "y" reach below the 12-pixel cell of
// the name dialog's font; the box shows them whole, selected or not, and
// its caret spans them.
TEST_F(ControlsTest, EditBoxShowsWholeDescendersSelectedOrNot) {
  const auto font = Font::Open({Weight::Regular, 0, 12});
  const Rgb selection{0, 0, 128};
  Window window(loop_, 140, 40);
  EditBox& box = window.add<EditBox>(Rect{10, 10, 105, 20}, font);
  const Rect inside{12, 12, 101, 16};  // within the border
  const auto count = [](const Surface& s, Rect area, Rgb colour) {
    int n = 0;
    for (int y = area.y; y < area.y + area.h; ++y)
      for (int x = area.x; x < area.x + area.w; ++x) n += s.pixel(x, y) == colour;
    return n;
  };
  std::map<std::pair<char, bool>, Surface> shown;
  for (char letter : std::string("gjpqy")) {
    const std::string text(1, letter);
    SCOPED_TRACE(text);
    Surface alone(30, 30, kWhite);
    font->draw(alone, 5, 5, text, kBlack);
    const int ink = count(alone, {0, 0, 30, 30}, kBlack);
    const Rect glyphRows = InkBox(alone, kBlack, {0, 0, 30, 30});

    for (bool selected : {false, true}) {
      box.setText(text);
      box.activeChanged(!selected);  // the caret shows when the text is not selected
      if (selected) box.selectAll();
      window.repaintNow(box.bounds());
      const Surface& picture = window.picture();
      shown[{letter, selected}] = picture;
      if (!selected) {
        // Every pixel of the glyph, and the caret right of it.
        const Rect caret = InkBox(picture, kBlack, {inside.x + 2 + font->textWidth(text), inside.y, 1, inside.h});
        EXPECT_EQ(count(picture, inside, kBlack), ink + caret.h);
        const Rect glyph = InkBox(picture, kBlack, {inside.x, inside.y, caret.x - inside.x, inside.h});
        EXPECT_LE(caret.y, glyph.y);
        EXPECT_GE(caret.y + caret.h, glyph.y + glyph.h) << "the caret stops above the tail";
        EXPECT_EQ(glyph.h, glyphRows.h) << "rows cut off";
      } else {
        // White on the selection, none of it lost on the white around it.
        const Rect band = InkBox(picture, selection, inside);
        EXPECT_EQ(count(picture, band, kWhite), ink) << "the tail leaves the selection";
      }
    }
  }
  for (bool selected : {false, true}) {
    EXPECT_FALSE(std::ranges::equal(shown[{'q', selected}].pixels(), shown[{'g', selected}].pixels()));
  }
}

}  // namespace
}  // namespace platform
