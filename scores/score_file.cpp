#include "scores/score_file.h"

#include <optional>
#include <system_error>

#include "scores/file_io.h"
#include "scores/score_text.h"
#include "scores/table_merge.h"

namespace scores {
namespace fs = std::filesystem;

namespace {

// Fills `table` from `file`, read from `path`. `ours` tells the game's own
// file, which saving will replace, from a starting table it never writes.
std::string ReadTable(const fs::path& path, const FileBytes& file, bool ours, HighScoreTable& table) {
  switch (file.State) {
    case FileState::Missing: return {};
    case FileState::Unreadable:
      return "Could not read the high scores from " + Quoted(path) + ": " + file.Problem +
             ". The default table is shown" + (ours ? ", and the file will not be written over." : ".");
    case FileState::TooLarge:
      return Quoted(path) + " is too large to be a high-score file (over " + std::to_string(kMaxScoreFileBytes) +
             " bytes) and was not read. The default table is shown" +
             (ours ? "; when the scores are saved, the old file is kept as a copy." : ".");
    case FileState::Read: break;
  }
  const std::optional<int> dropped = ReadTableText(file.Bytes, table);
  if (!dropped) return "Could not read the high scores from " + Quoted(path) + ". The default table is shown.";
  if (*dropped == 0) return {};
  return Quoted(path) + " is damaged: " + std::to_string(*dropped) +
         " line(s) could not be read. The scores that could be read are shown" +
         (ours ? "; when the scores are saved, the old file is kept as a copy." : ".");
}

// The text a new file starts from: a cleanly read starting table, so that
// its other sections carry over, or nothing.
std::string StartingText(const std::optional<fs::path>& startingTable) {
  if (!startingTable) return {};
  FileBytes file = ReadSmallFile(*startingTable, kMaxScoreFileBytes);
  if (file.State != FileState::Read) return {};
  HighScoreTable unused;
  const std::optional<int> dropped = ReadTableText(file.Bytes, unused);
  return dropped && *dropped == 0 ? std::move(file.Bytes) : std::string();
}

}  // namespace

std::string HighScoreFile::LoadHighScores(HighScoreTable& table) {
  WindowSettings unused;
  return LoadHighScores(table, unused);
}

std::string HighScoreFile::LoadHighScores(HighScoreTable& table, WindowSettings& window) {
  window = {};
  const HighScoreTable defaults;
  table.HighScoreNames = defaults.HighScoreNames;
  table.HighScores = defaults.HighScores;

  const FileBytes file = ReadSmallFile(path_, kMaxScoreFileBytes);
  std::string message;
  if (file.State == FileState::Missing && startingTable_) {
    message = ReadTable(*startingTable_, ReadSmallFile(*startingTable_, kMaxScoreFileBytes), false, table);
  } else {
    if (file.State == FileState::Read) window.Scale = ReadScaleText(file.Bytes);
    message = ReadTable(path_, file, true, table);
  }
  seen_ = table;
  return message;
}

SaveResult HighScoreFile::SaveHighScores(HighScoreTable& table, const WindowSettings& window) {
  if (makeDirectories_ && path_.has_parent_path()) {
    const std::string error = MakePrivateDirectories(path_.parent_path());
    if (!error.empty()) return {false, error + "; the high scores were not saved."};
  }
  FileReplacement replacement(path_);
  if (!replacement.Error().empty()) return {false, replacement.Error()};
  const FileBytes file = ReadSmallFile(path_, kMaxScoreFileBytes);
  if (file.State == FileState::Unreadable) {
    return {false, "Could not save the high scores: " + Quoted(path_) + " could not be read (" + file.Problem +
                       "), so it was not written over."};
  }
  // A file that is read in full and cleanly is merged; anything else is
  // kept as a copy before a fresh file replaces it. Whatever table could be
  // read from it is taken in either way, as loading would show it.
  std::optional<std::string> text;
  bool keepCopy = true;
  if (file.State == FileState::Read) {
    HighScoreTable onDisk;
    const std::optional<int> dropped = ReadTableText(file.Bytes, onDisk);
    keepCopy = !dropped || *dropped > 0;
    if (dropped && seen_) {
      table = MergeWithFile(table, onDisk, *seen_);
      seen_ = onDisk;
    }
    text = WriteTableText(file.Bytes, table, window.Scale);
  }
  if (file.State == FileState::Missing) {
    keepCopy = false;
    text = WriteTableText(StartingText(startingTable_), table, window.Scale);
  }
  if (!text) text = WriteTableText("", table, window.Scale);
  if (!text) return {false, "Could not save the high scores to " + Quoted(path_) + ": out of memory."};

  SaveResult result;
  if (keepCopy) {
    fs::path copy;
    const std::string error = KeepCopy(path_, copy);
    if (!error.empty()) return {false, error + "; the high scores were not saved."};
    result.Message = "The old, damaged " + Quoted(path_) + " was kept as " + Quoted(copy) + ".";
  }
  const std::string error = replacement.Commit(*text);
  if (!error.empty()) return {false, error};
  // From now on the table is what the file holds, as a later read will
  // see it: names are trimmed and made fit for a line on the way.
  HighScoreTable written;
  if (ReadTableText(*text, written)) {
    table.HighScoreNames = written.HighScoreNames;
    table.HighScores = written.HighScores;
    seen_ = written;
  }
  result.Saved = true;
  return result;
}

}  // namespace scores
