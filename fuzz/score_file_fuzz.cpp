// The score file as the game loads it and saves it back: the table is read
// out of whatever bytes are there, a game over adds an entry, and the table
// is written over those very bytes. Hand edits, other programs and damage
// can put anything in the file; nothing may crash, the saved file must read
// back as the table, and a save must keep everything else that was read.
// The same bytes are also the file as another copy of the game left it,
// which a save merges with this copy's table.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/invariant.h"
#include "scores/high_score_table.h"
#include "scores/ini_text.h"
#include "scores/score_file.h"
#include "scores/score_text.h"
#include "scores/simple_ini.h"
#include "scores/table_merge.h"

namespace {

using fuzzing::Require;
using scores::HighScoreTable;

// The player confirms a name, as in the dialog after a game over.
class ConfirmingDialog final : public scores::NameDialog {
 public:
  explicit ConfirmingDialog(HighScoreTable& table) : table_(table) {}
  std::string Caption() const override { return caption_; }
  void SetCaption(const std::string& caption) override { caption_ = caption; }
  void ShowModal() override { table_.PlayerName = "Zed"; }

 private:
  HighScoreTable& table_;
  std::string caption_;
};

bool SameEntries(const HighScoreTable& a, const HighScoreTable& b) {
  return a.HighScoreNames == b.HighScoreNames && a.HighScores == b.HighScores;
}

// The entries as (name, score) pairs, whatever their order.
std::vector<std::pair<std::string, std::int32_t>> EntrySet(const HighScoreTable& table) {
  std::vector<std::pair<std::string, std::int32_t>> entries;
  for (int i = 0; i < scores::kTableEntries; ++i) entries.emplace_back(table.HighScoreNames[i], table.HighScores[i]);
  std::sort(entries.begin(), entries.end());
  return entries;
}

// A save merges the file's table, `onDisk`, with this copy's: this copy's
// table as it entered `score` on `seen`, the table it last read.
void CheckMerge(const HighScoreTable& onDisk, const HighScoreTable& seen, std::int32_t score) {
  HighScoreTable ours = seen;
  ConfirmingDialog ourDialog(ours);
  const bool entered = scores::RecordHighScore(ours, score, ourDialog).has_value();
  const HighScoreTable merged = scores::MergeWithFile(ours, onDisk, seen);

  // Into the file's table as if entered there.
  HighScoreTable expected = onDisk;
  ConfirmingDialog dialog(expected);
  if (entered) scores::RecordHighScore(expected, score, dialog);
  if (!SameEntries(seen, onDisk)) {
    Require(SameEntries(merged, expected), "a copy's new score goes into the file's table as if entered there");
  } else {
    // Identical pairs are interchangeable: only which entries, not where.
    Require(EntrySet(merged) == EntrySet(ours), "a copy that last read this very file keeps its own table");
  }
}

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

bool IsTableKey(const std::string& section, const std::string& key) {
  if (section != Lower(scores::kScoreSection)) return false;
  for (int i = 0; i < scores::kTableEntries; ++i) {
    if (key == "name" + std::to_string(i) || key == "score" + std::to_string(i)) return true;
  }
  return false;
}

// Every value of every key outside the table, in the order read, by section
// and key (both without case, as the reader matches them).
using IniContent = std::map<std::pair<std::string, std::string>, std::vector<std::string>>;

IniContent OtherContent(std::string_view text) {
  CSimpleIniA ini;
  ini.SetMultiKey(true);
  ini.SetMultiLine(false);
  ini.SetQuotes(false);
  ini.SetSpaces(false);
  Require(ini.LoadData(text.data(), text.size()) >= 0, "the text reads as an ini file");
  IniContent content;
  CSimpleIniA::TNamesDepend sections;
  ini.GetAllSections(sections);
  for (const auto& section : sections) {
    CSimpleIniA::TNamesDepend keys;
    ini.GetAllKeys(section.pItem, keys);
    for (const auto& key : keys) {
      const std::string sectionName = Lower(section.pItem), keyName = Lower(key.pItem);
      if (IsTableKey(sectionName, keyName)) continue;
      CSimpleIniA::TNamesDepend values;
      ini.GetAllValues(section.pItem, key.pItem, values);
      values.sort(CSimpleIniA::Entry::LoadOrder());
      auto& kept = content[{sectionName, keyName}];
      for (const auto& value : values) kept.emplace_back(value.pItem);
    }
  }
  return content;
}

std::vector<std::string> NonBlankLines(std::string_view text) {
  std::vector<std::string> lines;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// Every comment line of `original` is somewhere in `saved`, whatever its indent.
bool KeepsComments(std::string_view original, std::string_view saved) {
  const auto comments = [](std::string_view text) {
    std::vector<std::string> found;
    for (std::string line : NonBlankLines(text)) {
      line.erase(0, line.find_first_not_of(" \t"));
      if (!line.empty() && (line[0] == ';' || line[0] == '#')) found.push_back(line);
    }
    std::sort(found.begin(), found.end());
    return found;
  };
  const std::vector<std::string> before = comments(original), after = comments(saved);
  return std::includes(after.begin(), after.end(), before.begin(), before.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > scores::kMaxScoreFileBytes) return 0;  // never read: the loader refuses it
  const std::string_view file(reinterpret_cast<const char*>(data), size);

  HighScoreTable table;
  Require(scores::ReadTableText(file, table).has_value(), "any text reads, damaged lines skipped");
  const HighScoreTable loaded = table;

  // A game over that ties with an entry of the loaded table.
  const std::int32_t score = table.HighScores[size % scores::kTableEntries];
  ConfirmingDialog dialog(table);
  scores::RecordHighScore(table, score, dialog);

  const std::optional<std::string> saved = scores::WriteTableText(file, table);
  Require(saved.has_value(), "any text that reads can be saved over");
  HighScoreTable reread;
  Require(scores::ReadTableText(*saved, reread) == 0, "a saved file has no damaged line");
  Require(SameEntries(reread, table), "a saved file reads back as the table saved");

  const std::string readable = scores::KeepReadableLines(file).Text;
  Require(OtherContent(*saved) == OtherContent(readable), "a save keeps every other section and key");
  Require(KeepsComments(readable, *saved), "a save keeps every comment");

  const std::optional<std::string> again = scores::WriteTableText(*saved, table);
  Require(again.has_value() && NonBlankLines(*again) == NonBlankLines(*saved), "saving again changes nothing more");

  // Another copy left this file, while this one had read the default table
  // (a first run), or this very file.
  CheckMerge(loaded, HighScoreTable{}, score);
  CheckMerge(loaded, loaded, score);
  return 0;
}
