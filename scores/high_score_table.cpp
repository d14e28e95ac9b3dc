#include "scores/high_score_table.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace scores {

std::optional<int> RecordHighScore(HighScoreTable& table, const std::int32_t& score, NameDialog& dialog) {
  int place = 0;
  while (place < kTableEntries && table.HighScores[place] > score) ++place;
  if (place == kTableEntries) return std::nullopt;

  if (dialog.Caption() == kGameOverCaption) return std::nullopt;
  dialog.SetCaption(kGameOverCaption);
  dialog.ShowModal();
  dialog.SetCaption("");

  InsertEntry(table, place, table.PlayerName, score);
  return place;
}

void InsertEntry(HighScoreTable& table, int place, const std::string& name, std::int32_t score) {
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

namespace {

// Length of the valid UTF-8 sequence starting at text[at], or 0 when the
// bytes there are not one (overlong forms, surrogates and code points past
// U+10FFFF count as invalid). Sets `code` to the decoded code point.
std::size_t Utf8Sequence(std::string_view text, std::size_t at, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

}  // namespace

std::string DisplayName(const std::string& name) {
  // Stop after one character more than fits: that is enough to know the
  // name must be clipped, however long it is.
  std::vector<std::string> shown;
  std::size_t at = 0;
  while (at < name.size() && shown.size() <= static_cast<std::size_t>(kShownNameChars)) {
    char32_t code = 0;
    const std::size_t length = Utf8Sequence(name, at, code);
    if (length == 0 || IsControl(code)) {
      shown.emplace_back("?");
      at += length == 0 ? 1 : length;
    } else {
      shown.emplace_back(name, at, length);
      at += length;
    }
  }
  if (shown.size() > static_cast<std::size_t>(kShownNameChars)) {
    shown.resize(kShownNameChars - 1);
    shown.emplace_back("\u2026");
  }
  std::string text;
  for (const std::string& piece : shown) text += piece;
  return text;
}

}  // namespace scores
