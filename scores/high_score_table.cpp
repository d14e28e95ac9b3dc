/*
 * Keeps the six-entry high-score table. RecordHighScore finds where a score ranks and shows the
 * name dialog at most once at a time. InsertEntry then shifts the lower entries down to make room.
 * FormatTable and DisplayName turn the table into two columns separated by carriage returns, with
 * each name made safe and clipped for display.
 */
#include "scores/high_score_table.h"

#include <cstddef>
#include <string_view>
#include <vector>

#include "unicode/utf8.h"

namespace scores {

std::optional<int> RecordHighScore(HighScoreTable& table, const std::int32_t& score, NameDialog& dialog) {
  // Only strictly higher scores are passed over, so a tie goes above the existing equal score:
  // with {500, 300, 300, 0, 0, 0} and a score of 300, the place is 1.
  int place = 0;
  while (place < kTableEntries && table.HighScores[place] > score) ++place;
  if (place == kTableEntries) return std::nullopt;

  // The caption is set before ShowModal and cleared after it, so a call made while the dialog is
  // up finds the caption set and returns nothing.
  if (dialog.Caption() == kGameOverCaption) return std::nullopt;
  dialog.SetCaption(kGameOverCaption);
  dialog.ShowModal();
  dialog.SetCaption("");

  InsertEntry(table, place, table.PlayerName, score);
  return place;
}

void InsertEntry(HighScoreTable& table, int place, const std::string& name, std::int32_t score) {
  // Copying runs from the bottom up, so each entry is read before it is overwritten; the old last
  // entry is lost.
  for (int k = kTableEntries - 1; k > place; --k) {
    table.HighScoreNames[k] = table.HighScoreNames[k - 1];
    table.HighScores[k] = table.HighScores[k - 1];
  }
  table.HighScores[place] = score;
  table.HighScoreNames[place] = name;
}

TableColumns FormatTable(const HighScoreTable& table) {
  TableColumns columns;
  for (int i = 0; i < kTableEntries; ++i) {
    columns.Scores += std::to_string(table.HighScores[i]) + '\r';
    columns.Names += DisplayName(table.HighScoreNames[i]) + '\r';
  }
  return columns;
}

std::string DisplayName(const std::string& name) {
  // Stop after one character more than fits: that is enough to know the
  // name must be clipped, however long it is.
  std::vector<std::string> shown;
  std::size_t at = 0;
  while (at < name.size() && shown.size() <= static_cast<std::size_t>(kShownNameChars)) {
    const unicode::Utf8Step step = unicode::DecodeStep(std::string_view(name).substr(at));
    if (!step.valid) {
      shown.emplace_back("?");  // one for each byte of a broken sequence
      ++at;
    } else {
      shown.emplace_back(unicode::IsControl(step.code) ? "?" : name.substr(at, step.length));
      at += step.length;
    }
  }
  // For example, a 12-character name stops the loop at 9 pieces; cutting to 7 and adding the
  // ellipsis gives 8.
  if (shown.size() > static_cast<std::size_t>(kShownNameChars)) {
    shown.resize(kShownNameChars - 1);
    shown.emplace_back("\u2026");
  }
  std::string text;
  for (const std::string& piece : shown) text += piece;
  return text;
}

}  // namespace scores
