/*
 * Tests for recording a score in the high-score table, formatting its columns and making stored
 * names displayable. FakeDialog stands in for the name dialog: each ShowModal notes the caption
 * and then runs an optional callback that plays the player typing a name or a game tick changing
 * the score, and returning stands for the dialog closing. The parameterised cases give a table, a
 * score and the expected place, scores and name order. Further tests cover the caption while the
 * dialog shows, a second game over during it, values changed inside it and a cancelled dialog.
 */
#include "scores/high_score_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "case_name.h"

namespace scores {
namespace {

// Records what the table asks of the dialog; while "shown" it can play the
// player (confirm a name) and the game (ticks changing the score).
class FakeDialog : public NameDialog {
 public:
  // The table sets the caption to "" after the dialog closes, not back to this starting value.
  std::string caption = "Nameform";
  // One caption for each ShowModal call, taken at the moment the dialog shows.
  std::vector<std::string> captionsWhileShown;
  int shown = 0;
  std::function<void()> whileShown;

  std::string Caption() const override { return caption; }
  void SetCaption(const std::string& text) override { caption = text; }
  void ShowModal() override {
    ++shown;
    captionsWhileShown.push_back(caption);
    if (whileShown) whileShown();
  }
};

// Names the entries "A", "B" and so on, one letter each, so the names string after a call shows
// where each entry moved.
HighScoreTable TableOf(std::array<std::int32_t, kTableEntries> scores) {
  HighScoreTable table;
  for (int i = 0; i < kTableEntries; ++i) {
    table.HighScoreNames[i] = std::string(1, static_cast<char>('A' + i));
    table.HighScores[i] = scores[i];
  }
  return table;
}

struct PlaceCase {
  const char* what;
  std::array<std::int32_t, kTableEntries> before;
  std::int32_t score;
  // -1 means no place and no dialog.
  int place;  // -1: no place, no dialog
  std::array<std::int32_t, kTableEntries> after;
  // Concatenated names after the call, where N is the player's name.
  const char* namesAfter;
};

// Lets gtest print a failing case by its description.
void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.what; }

// A score takes the first entry from the top that it equals or beats, even in an unsorted table.
// Later entries shift down one and the last drops off. For {60, 50, 40, 30, 20, 10} and 40, entry
// 2 equals it, so 40, 30 and 20 move down, 10 is lost, and the names become ABNCDE. A score below
// every entry gets no place.
const PlaceCase kPlaceCases[] = {
    {"default table, score 0 takes place 1", {0, 0, 0, 0, 0, 0}, 0, 0, {0, 0, 0, 0, 0, 0}, "NABCDE"},
    {"equal to third goes above it", {60, 50, 40, 30, 20, 10}, 40, 2, {60, 50, 40, 40, 30, 20}, "ABNCDE"},
    {"below the sixth asks nothing", {60, 50, 40, 30, 20, 10}, 9, -1, {60, 50, 40, 30, 20, 10}, "ABCDEF"},
    {"equal to the sixth replaces it", {60, 50, 40, 30, 20, 10}, 10, 5, {60, 50, 40, 30, 20, 10}, "ABCDEN"},
    {"best score goes first", {60, 50, 40, 30, 20, 10}, 1000, 0, {1000, 60, 50, 40, 30, 20}, "NABCDE"},
    {"unsorted table: first entry it equals or beats", {5, 90, 3, 70, 1, 0}, 4, 2, {5, 90, 4, 3, 70, 1}, "ABNCDE"},
    {"negative scores compare as signed", {0, -5, -10, -20, -30, -40}, -7, 2, {0, -5, -7, -10, -20, -30}, "ABNCDE"},
};

class RecordHighScoreTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(RecordHighScoreTest, PlacesScoreAndShiftsTheRest) {
  const PlaceCase& c = GetParam();
  HighScoreTable table = TableOf(c.before);
  table.PlayerName = "N";
  FakeDialog dialog;
  const std::int32_t score = c.score;

  const std::optional<int> place = RecordHighScore(table, score, dialog);

  EXPECT_EQ(place.value_or(-1), c.place);
  // The dialog shows exactly once when the score is placed, and never otherwise.
  EXPECT_EQ(dialog.shown, c.place < 0 ? 0 : 1);
  EXPECT_EQ(table.HighScores, c.after);
  std::string names;
  for (const std::string& name : table.HighScoreNames) names += name;
  EXPECT_EQ(names, c.namesAfter);
}

// ByWhat names each case after its description, with every non-alphanumeric character turned into
// '_'.
INSTANTIATE_TEST_SUITE_P(ScorePlaces, RecordHighScoreTest, testing::ValuesIn(kPlaceCases), testing_cases::ByWhat());

TEST(RecordHighScore, CaptionFlagsTheDialogWhileItShows) {
  HighScoreTable table;
  FakeDialog dialog;
  const std::int32_t score = 10;
  RecordHighScore(table, score, dialog);
  EXPECT_EQ(dialog.captionsWhileShown, std::vector<std::string>{"Game Over"});
  EXPECT_EQ(dialog.caption, "");
}

TEST(RecordHighScore, SecondGameOverWhileDialogShowsIsIgnored) {
  HighScoreTable table;
  FakeDialog dialog;
  const std::int32_t score = 10;
  std::optional<int> nested = 99;
  // A second game over arriving while the dialog shows calls RecordHighScore again from inside
  // ShowModal.
  dialog.whileShown = [&] { nested = RecordHighScore(table, score, dialog); };

  EXPECT_EQ(RecordHighScore(table, score, dialog), 0);

  // The inner call returns no place and shows no dialog.
  EXPECT_EQ(nested, std::nullopt);
  EXPECT_EQ(dialog.shown, 1);
  EXPECT_EQ(table.HighScores[0], 10);
  EXPECT_EQ(table.HighScores[1], 0);  // one entry made, not two
}

// The name and score are read after ShowModal returns, so the "Eve" and 12 set inside the dialog
// win over "Old" and 10.
TEST(RecordHighScore, UsesNameConfirmedAndScoreAsTheyAreWhenDialogCloses) {
  HighScoreTable table;
  table.PlayerName = "Old";
  FakeDialog dialog;
  std::int32_t score = 10;
  dialog.whileShown = [&] {
    table.PlayerName = "Eve";
    score = 12;  // a tick inside the dialog's loop
  };
  RecordHighScore(table, score, dialog);
  EXPECT_EQ(table.HighScoreNames[0], "Eve");
  EXPECT_EQ(table.HighScores[0], 12);
}

// Closing the dialog without a name still makes the entry, under whatever PlayerName held before,
// even when that is empty.
TEST(RecordHighScore, CancelledDialogStillMakesTheEntry) {
  for (const std::string previous : {"", "Bob"}) {
    HighScoreTable table;
    table.PlayerName = previous;
    FakeDialog dialog;  // closes without touching PlayerName
    const std::int32_t score = 7;
    EXPECT_EQ(RecordHighScore(table, score, dialog), 0);
    EXPECT_EQ(table.HighScoreNames[0], previous);
    EXPECT_EQ(table.HighScores[0], 7);
    // The default table's name that was at the top, now one place down after the shift.
    EXPECT_EQ(table.HighScoreNames[1], "FOO");
  }
}

// Each column has one '\r' after every entry, in table order. Scores are signed decimals up to
// 2147483647, and an empty name gives an empty line.
TEST(FormatTable, OneCarriageReturnPerEntryBestFirst) {
  HighScoreTable table = TableOf({1234, -5, 0, 2147483647, 3, 2});
  table.HighScoreNames[2] = "";
  table.HighScoreNames[4] = "Foo";
  const TableColumns columns = FormatTable(table);
  EXPECT_EQ(columns.Scores, "1234\r-5\r0\r2147483647\r3\r2\r");
  EXPECT_EQ(columns.Names, "A\rB\r\rD\rFoo\rF\r");
}

// Control characters, including CR, LF, tab, NUL, DEL and C1 codes, become '?'. Each byte of
// invalid, overlong or surrogate UTF-8 also becomes '?'. A name over 8 characters is cut to 7 plus
// an ellipsis, so exactly 8 is kept whole.
TEST(DisplayName, ShowsAnyNameSafely) {
  const struct {
    std::string stored;
    std::string shown;
  } cases[] = {
      {"", ""},
      {"Foo", "Foo"},
      {"  a", "  a"},
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},  // UTF-8 kept
      {"A\rB", "A?B"},
      {"A\nB\tC", "A?B?C"},
      {std::string("A\0B", 3), "A?B"},
      {"\x7F\xC2\x85", "??"},    // DEL and a C1 control
      {"\xFF\xC3", "??"},        // not UTF-8
      {"\xC0\xAF", "??"},        // overlong
      {"\xED\xA0\x80", "???"},   // surrogate
      {"12345678", "12345678"},  // fits exactly
      {"123456789", "1234567\u2026"},
      {std::string(5000, 'W'), "WWWWWWW\u2026"},
      {std::string(5000, '\r'), "???????\u2026"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DisplayName(c.stored), c.shown) << testing::PrintToString(c.stored);
  }
}

// The Names column keeps exactly one '\r' per entry and stays short, because each name is shown
// through DisplayName. The stored name itself is left unchanged.
TEST(FormatTable, StrangeNamesCannotAddLinesAndStayStored) {
  HighScoreTable table;
  const std::string stored = "x\ry\r" + std::string(10000, 'z');
  table.HighScoreNames[0] = stored;
  const TableColumns columns = FormatTable(table);
  EXPECT_EQ(std::count(columns.Names.begin(), columns.Names.end(), '\r'), 6);
  EXPECT_LT(columns.Names.size(), 100u);
  EXPECT_EQ(table.HighScoreNames[0], stored);
}

}  // namespace
}  // namespace scores
