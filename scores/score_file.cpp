#include "scores/score_file.h"

#include <optional>
#include <system_error>

#include "scores/file_io.h"
#include "scores/score_text.h"

namespace scores {
namespace fs = std::filesystem;

fs::path ExecutableDirectory() {
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (error || !executable.has_parent_path()) return fs::path(".");
  return executable.parent_path();
}

std::string HighScoreFile::LoadHighScores(HighScoreTable& table) const {
  const HighScoreTable defaults;
  table.HighScoreNames = defaults.HighScoreNames;
  table.HighScores = defaults.HighScores;

  const FileBytes file = ReadSmallFile(path_, kMaxScoreFileBytes);
  switch (file.State) {
    case FileState::Missing: return {};
    case FileState::Unreadable:
      return "Could not read the high scores from " + Quoted(path_) + ": " + file.Problem +
             ". The default table is shown, and the file " + "will not be written over.";
    case FileState::TooLarge:
      return Quoted(path_) + " is too large to be a high-score file (over " + std::to_string(kMaxScoreFileBytes) +
             " bytes) and was not " + "read. The default table is shown; when the scores are " +
             "saved, the old file is kept as a copy.";
    case FileState::Read: break;
  }
  const std::optional<int> dropped = ReadTableText(file.Bytes, table);
  if (!dropped) return "Could not read the high scores from " + Quoted(path_) + ". The default table is shown.";
  if (*dropped == 0) return {};
  return Quoted(path_) + " is damaged: " + std::to_string(*dropped) +
         " line(s) could not be read. The scores that could be read are " +
         "shown; when the scores are saved, the old file is kept as a copy.";
}

SaveResult HighScoreFile::SaveHighScores(const HighScoreTable& table) const {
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
    text = WriteTableText(file.Bytes, table);
  }
  if (file.State == FileState::Missing) keepCopy = false;
  if (!text) text = WriteTableText("", table);
  if (!text) return {false, "Could not save the high scores to " + Quoted(path_) + ": out of memory."};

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
