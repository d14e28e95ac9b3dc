#include "scores/score_text.h"

#include <algorithm>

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

void PutTable(CSimpleIniA& ini, const HighScoreTable& table) {
  std::string comments[kTableEntries][2];
  for (int i = 0; i < kTableEntries; ++i) {
    const std::string keys[2] = {NameKey(i), ScoreKey(i)};
    for (int k = 0; k < 2; ++k) {
      CSimpleIniA::TNamesDepend values;
      if (!ini.GetAllValues(kScoreSection, keys[k].c_str(), values)) continue;
      values.sort(CSimpleIniA::Entry::LoadOrder());
      if (values.front().pComment) comments[i][k] = values.front().pComment;
      ini.Delete(kScoreSection, keys[k].c_str());
    }
  }
  // Added afresh, the keys land after the section's other keys, in order.
  const auto comment = [](const std::string& text) { return text.empty() ? nullptr : text.c_str(); };
  for (int i = 0; i < kTableEntries; ++i) {
    ini.SetValue(kScoreSection, NameKey(i).c_str(), StorableName(table.HighScoreNames[i]).c_str(),
                 comment(comments[i][0]));
    ini.SetValue(kScoreSection, ScoreKey(i).c_str(), ScoreText(table.HighScores[i]).c_str(), comment(comments[i][1]));
  }
}

}  // namespace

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

std::optional<std::string> WriteTableText(std::string_view text, const HighScoreTable& table) {
  const ReadableIni readable = KeepReadableLines(text);
  CSimpleIniA ini;
  if (!Parse(readable.Text, ini)) return std::nullopt;
  PutTable(ini, table);
  std::string written;
  if (ini.Save(written, false) < 0) return std::nullopt;
  RestoreLostComments(readable.Text, written);
  GuardMarkBytes(written);
  return written;
}

}  // namespace scores
