// The text of both windows as they draw it: bold letters that stand apart,
// placed where the layout puts them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event_loop.h"
#include "platform/surface.h"
#include "platform/text.h"
#include "platform/video.h"
#include "ui/main_layout.h"
#include "ui/name.h"
#include "ui/name_layout.h"
#include "ui/u1.h"

namespace {

using platform::Font;
using platform::Rect;
using platform::Rgb;
using platform::Surface;
using platform::Weight;

constexpr Rgb White{255, 255, 255};
constexpr Rgb Black{0, 0, 0};

// Which pixels of `area` are `colour`, row by row.
std::vector<bool> InkIn(const Surface& s, Rect area, Rgb colour) {
  std::vector<bool> ink;
  for (int y = area.y; y < area.y + area.h; ++y)
    for (int x = area.x; x < area.x + area.w; ++x) ink.push_back(s.pixel(x, y) == colour);
  return ink;
}

// How many runs of inked columns `area` holds: one a letter when a column
// of background stands between every two neighbouring letters.
int ColumnRuns(const Surface& s, Rect area, Rgb colour) {
  int runs = 0;
  bool inRun = false;
  for (int x = area.x; x < area.x + area.w; ++x) {
    bool inked = false;
    for (int y = area.y; y < area.y + area.h; ++y) inked = inked || s.pixel(x, y) == colour;
    if (inked && !inRun) ++runs;
    inRun = inked;
  }
  return runs;
}

int Letters(std::string_view text) {
  return static_cast<int>(text.size() - static_cast<std::size_t>(std::count(text.begin(), text.end(), ' ')));
}

// One line of text: what it says, where its line starts, and the area
// around it where nothing else of its colour lies.
struct TextCase {
  std::string_view text;
  Rect area;
  int x, y;
  // Whether a column of background stands between every two neighbouring
  // letters. Where the face's own regular weight lets two letters touch
  // (the bar of its "t" meets the bowl of a "P"), the bold keeps every gap
  // the regular weight has.
  bool everyLetterApart = true;
};

// The line is exactly the font's drawing at (x, y), and its letters stand
// apart.
void ExpectText(const Surface& screen, const Font& font, Rgb colour, const TextCase& c) {
  SCOPED_TRACE(c.text);
  const Rect whole{0, 0, c.area.w, c.area.h};
  Surface alone(c.area.w, c.area.h, Rgb{1, 2, 3});
  font.draw(alone, c.x - c.area.x, c.y - c.area.y, c.text, colour);
  EXPECT_EQ(InkIn(screen, c.area, colour), InkIn(alone, whole, colour));
  if (c.everyLetterApart) {
    EXPECT_EQ(ColumnRuns(screen, c.area, colour), Letters(c.text));
  } else {
    Surface regular(c.area.w, c.area.h, Rgb{1, 2, 3});
    Font::Open({Weight::Regular, font.lineHeight()})->draw(regular, 0, 0, c.text, colour);
    EXPECT_EQ(ColumnRuns(screen, c.area, colour), ColumnRuns(regular, whole, colour));
  }
}

class WindowText : public testing::Test {
 protected:
  static void SetUpTestSuite() { video_ = std::make_unique<platform::Video>(); }
  static void TearDownTestSuite() { video_.reset(); }

  platform::EventLoop loop_;
  ui::Tmainform mainform_{loop_};
  const std::shared_ptr<const Font> bold_ = Font::Open({Weight::Bold, ui::layout::LabelHeight});

 private:
  static inline std::unique_ptr<platform::Video> video_;
};

TEST_F(WindowText, MainWindowLabelsAreLegibleAndWhereTheLayoutPutsThem) {
  namespace layout = ui::layout;
  const Font& font = *bold_;
  const auto centred = [&](Rect r, const char* text) { return r.x + (r.w - font.textWidth(text)) / 2; };
  loop_.pumpPending();
  const TextCase ready[] = {
      {"Gloomtide", layout::Label1, layout::Label1.x, layout::Label1.y + (layout::Label1.h - font.lineHeight()) / 2},
      {"Press Enter", layout::PressEnter, centred(layout::PressEnter, "Press Enter"), layout::PressEnter.y},
      // The score's right edge stays at 109 however wide it is.
      {"0 Pts", Rect{layout::Labelhs.x, layout::Labelp.y, layout::LabelpRight - layout::Labelhs.x, font.lineHeight()},
       layout::LabelpRight - font.textWidth("0 Pts"), layout::Labelp.y, false},
  };
  for (const TextCase& c : ready) ExpectText(mainform_.Screen(), font, White, c);

  mainform_.EndGame();
  loop_.pumpPending();
  ExpectText(mainform_.Screen(), font, White,
             {"GAMEOVER", layout::Label2, centred(layout::Label2, "GAMEOVER"), layout::Label2.y});
  for (int entry = 0; entry < 6; ++entry) {
    const int y = layout::Labelhn.y + entry * font.lineHeight();
    ExpectText(mainform_.Screen(), font, White,
               {"FOO", Rect{layout::Labelhn.x, y, layout::Labelhn.w, font.lineHeight()}, layout::Labelhn.x, y});
    ExpectText(mainform_.Screen(), font, White,
               {"0", Rect{layout::Labelhs.x, y, layout::Labelhs.w, font.lineHeight()},
                layout::Labelhs.x + layout::Labelhs.w - font.textWidth("0"), y});
  }
}

TEST_F(WindowText, NameDialogHeadingAndOkButtonAreLegible) {
  ui::TNameform nameform(loop_, mainform_);
  loop_.pumpPending();
  const Rect heading{ui::name_layout::Label2.x, ui::name_layout::Label2.y, ui::name_layout::Label2.w,
                     bold_->lineHeight()};  // the label's line, above the white inside
  ExpectText(nameform.Screen(), *bold_, White,
             {"HIGH SCORE!!", heading, heading.x + (heading.w - bold_->textWidth("HIGH SCORE!!")) / 2, heading.y});

  const auto buttonFont = Font::Open({Weight::Bold, 0, ui::name_layout::CharacterHeight});
  const Rect ok = ui::name_layout::SpeedButton1;
  ExpectText(nameform.Screen(), *buttonFont, Black,
             {"OK", ok, ok.x + (ok.w - buttonFont->textWidth("OK")) / 2, ok.y + (ok.h - buttonFont->lineHeight()) / 2});
}

}  // namespace
