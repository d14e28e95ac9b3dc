#include "scores/score_text.h"

#include <algorithm>
#include <charconv>

#include "scores/ini_text.h"
#include "scores/score_value.h"
#include "scores/simple_ini.h"

namespace scores {
namespace {

std::string NameKey(int i) { return "name" + std::to_string(i); }
std::string ScoreKey(int i) { return "score" + std::to_string(i); }

// Names match whatever their case; repeated keys are all kept (the first
// is the one read); values are taken as they stand, without quote or
// multi-line forms; and lines are key=value, as the file has always had.
bool Parse(std::string_view text, CSimpleIniA& ini) {
  ini.SetMultiKey(true);
  ini.SetMultiLine(false);
  ini.SetQuotes(false);
  ini.SetSpaces(false);
  return ini.LoadData(text.data(), text.size()) >= 0;
}

// A line break would split the entry in the file and a NUL would cut it.
std::string StorableName(std::string name) {
  std::replace_if(
      name.begin(), name.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; }, '?');
  return name;
}

// Sets one key afresh: every value it had goes, the first one's comment stays.
void PutValue(CSimpleIniA& ini, const char* section, const char* key, const std::string& value) {
  std::string comment;
  CSimpleIniA::TNamesDepend values;
  if (ini.GetAllValues(section, key, values)) {
    values.sort(CSimpleIniA::Entry::LoadOrder());
    if (values.front().pComment) comment = values.front().pComment;
    ini.Delete(section, key);
  }
  ini.SetValue(section, key, value.c_str(), comment.empty() ? nullptr : comment.c_str());
}

void PutTable(CSimpleIniA& ini, const HighScoreTable& table) {
  // Set afresh one after the other, the keys land after the section's
  // other keys, in order.
  for (int i = 0; i < kTableEntries; ++i) {
    PutValue(ini, kScoreSection, NameKey(i).c_str(), StorableName(table.HighScoreNames[i]));
    PutValue(ini, kScoreSection, ScoreKey(i).c_str(), ScoreText(table.HighScores[i]));
  }
}

}  // namespace

std::optional<int> ReadScaleText(std::string_view text) {
  CSimpleIniA ini;
  if (!Parse(KeepReadableLines(text).Text, ini)) return std::nullopt;
  const std::string_view value = ini.GetValue(kWindowSection, kScaleKey, "");
  // Digits only: no sign, no hexadecimal, nothing after the number.
  if (value.empty() || value.front() < '0' || value.front() > '9') return std::nullopt;
  int scale = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), scale);
  if (error != std::errc{} || end != value.data() + value.size()) return std::nullopt;
  return scale;
}

std::optional<int> ReadTableText(std::string_view text, HighScoreTable& table) {
  const HighScoreTable defaults;
  table.HighScoreNames = defaults.HighScoreNames;
  table.HighScores = defaults.HighScores;

  const ReadableIni readable = KeepReadableLines(text);
  CSimpleIniA ini;
  if (!Parse(readable.Text, ini)) return std::nullopt;
  for (int i = 0; i < kTableEntries; ++i) {
    table.HighScoreNames[i] = ini.GetValue(kScoreSection, NameKey(i).c_str(), kDefaultName);
    const char* score = ini.GetValue(kScoreSection, ScoreKey(i).c_str());
    table.HighScores[i] = score ? ParseScore(score) : 0;
  }
  return readable.DroppedLines;
}

std::optional<std::string> WriteTableText(std::string_view text, const HighScoreTable& table,
                                          std::optional<int> scale) {
  const ReadableIni readable = KeepReadableLines(text);
  CSimpleIniA ini;
  if (!Parse(readable.Text, ini)) return std::nullopt;
  PutTable(ini, table);
  if (scale) PutValue(ini, kWindowSection, kScaleKey, std::to_string(*scale));
  std::string written;
  if (ini.Save(written, false) < 0) return std::nullopt;
  RestoreLostComments(readable.Text, written);
  GuardMarkBytes(written);
  return written;
}

}  // namespace scores
