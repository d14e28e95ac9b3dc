#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace scores {

inline constexpr int kTableEntries = 6;
inline constexpr const char* kDefaultName = "FOO";
// The dialog's caption doubles as a "dialog already up" flag.
inline constexpr const char* kGameOverCaption = "Game Over";

// The six best scores, entry 0 the best, and the last name the player
// confirmed. Owned by the main window; a default table is what a first run
// (no score file) shows.
struct HighScoreTable {
  std::array<std::string, kTableEntries> HighScoreNames{kDefaultName, kDefaultName, kDefaultName,
                                                        kDefaultName, kDefaultName, kDefaultName};
  std::array<std::int32_t, kTableEntries> HighScores{};
  std::string PlayerName;  // empty until a name is confirmed
};

// What the table needs of the name dialog. The dialog writes the confirmed
// name into HighScoreTable::PlayerName before ShowModal returns.
class NameDialog {
 public:
  virtual ~NameDialog() = default;
  virtual std::string Caption() const = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  // Shows the dialog and returns once it has closed, however it was closed.
  virtual void ShowModal() = 0;
};

// Places `score` in the table, asking for a name when it earns a place.
// `score` is read again after the dialog closes, since ticks and other
// events run inside the dialog's message loop. Returns the place taken, or
// nothing when the score earned none or a dialog was already showing.
std::optional<int> RecordHighScore(HighScoreTable& table, const std::int32_t& score, NameDialog& dialog);

// Puts (name, score) at `place`, moving the entries from there down one
// place; the last entry drops out.
void InsertEntry(HighScoreTable& table, int place, const std::string& name, std::int32_t score);

// The two columns shown at the end of a game: each entry followed by a
// carriage return alone, entry 0 first.
struct TableColumns {
  std::string Scores;
  std::string Names;
};
TableColumns FormatTable(const HighScoreTable& table);

// How a stored name is shown. The stored name is never changed; only its
// display is made safe:
//  - control characters (C0, DEL, C1) and bytes that are not valid UTF-8
//    each show as '?', so a name cannot break the column into lines;
//  - a name longer than kShownNameChars characters shows its first
//    kShownNameChars - 1 characters followed by an ellipsis.
inline constexpr int kShownNameChars = 8;
std::string DisplayName(const std::string& name);

}  // namespace scores
