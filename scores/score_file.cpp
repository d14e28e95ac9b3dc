#include "scores/score_file.h"

#include <optional>
#include <system_error>

#include "scores/file_io.h"
#include "scores/score_text.h"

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

std::string HighScoreFile::LoadHighScores(HighScoreTable& table) const {
  WindowSettings unused;
  return LoadHighScores(table, unused);
}

std::string HighScoreFile::LoadHighScores(HighScoreTable& table, WindowSettings& window) const {
  window = {};
  const HighScoreTable defaults;
  table.HighScoreNames = defaults.HighScoreNames;
  table.HighScores = defaults.HighScores;

  const FileBytes file = ReadSmallFile(path_, kMaxScoreFileBytes);
  if (file.State == FileState::Missing && startingTable_) {
    return ReadTable(*startingTable_, ReadSmallFile(*startingTable_, kMaxScoreFileBytes), false, table);
  }
  if (file.State == FileState::Read) window.Scale = ReadScaleText(file.Bytes);
  return ReadTable(path_, file, true, table);
}

SaveResult HighScoreFile::SaveHighScores(const HighScoreTable& table, const WindowSettings& window) const {
  const FileBytes file = ReadSmallFile(path_, kMaxScoreFileBytes);
  if (file.State == FileState::Unreadable) {
    return {false, "Could not save the high scores: " + Quoted(path_) + " could not be read (" + file.Problem +
                       "), so it was not written over."};
  }
  // A file that is read in full and cleanly is merged; anything else is
  // kept as a copy before a fresh file replaces it.
  std::optional<std::string> text;
  bool keepCopy = true;
  if (file.State == FileState::Read) {
    HighScoreTable unused;
    const std::optional<int> dropped = ReadTableText(file.Bytes, unused);
    keepCopy = !dropped || *dropped > 0;
    text = WriteTableText(file.Bytes, table, window.Scale);
  }
  if (file.State == FileState::Missing) {
    keepCopy = false;
    text = WriteTableText(StartingText(startingTable_), table, window.Scale);
  }
  if (!text) text = WriteTableText("", table, window.Scale);
  if (!text) return {false, "Could not save the high scores to " + Quoted(path_) + ": out of memory."};

  if (makeDirectories_ && path_.has_parent_path()) {
    const std::string error = MakePrivateDirectories(path_.parent_path());
    if (!error.empty()) return {false, error + "; the high scores were not saved."};
  }
  SaveResult result;
  if (keepCopy) {
    fs::path copy;
    const std::string error = KeepCopy(path_, copy);
    if (!error.empty()) return {false, error + "; the high scores were not saved."};
    result.Message = "The old, damaged " + Quoted(path_) + " was kept as " + Quoted(copy) + ".";
  }
  const std::string error = WriteFileSafely(path_, *text);
  if (!error.empty()) return {false, error};
  result.Saved = true;
  return result;
}

}  // namespace scores
