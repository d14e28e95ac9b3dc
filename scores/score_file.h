#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "scores/high_score_table.h"
#include "scores/score_location.h"

namespace scores {

// A score file is a few hundred bytes; anything past this is not one, and
// is neither read nor written over without keeping a copy.
inline constexpr std::size_t kMaxScoreFileBytes = 1 << 20;

struct SaveResult {
  bool Saved = false;
  // When not saved: the error, naming the file. When saved: empty, or a
  // note that the old, damaged file was kept as a copy.
  std::string Message;
};

// What the score file keeps for the windows, in section "Window".
struct WindowSettings {
  // Key "Scale": the zoom factor the player chose, if any.
  std::optional<int> Scale;
};

// The score file: section "HiScore", keys name0, score0, ... name5, score5,
// and the player's WindowSettings. Every other section, key and comment in
// it is kept.
//
// A file that cannot be fully read is never lost:
//  - lines the reader cannot make sense of, or a file over
//    kMaxScoreFileBytes, are reported on loading, and saving first keeps
//    the old file as "ini.ini.bak" (or .bak.1, ...) before replacing it;
//  - a file that exists but cannot be read at all (not a regular file,
//    an I/O error) is reported, and saving refuses to write over it.
// Saving reads the file afresh, so the decision is made on the file as it
// is at that moment, and takes in what other copies of the game wrote
// there (see MergeWithFile). Reading, merging and writing are one
// FileReplacement, so two copies saving at once do not lose each other's
// entries.
//
// While the file does not exist, a starting table (one installed beside
// the game) is read in its place, and the first save keeps that file's
// other sections. The starting table itself is never written.
class HighScoreFile {
 public:
  explicit HighScoreFile(std::filesystem::path path) : path_(std::move(path)) {}
  explicit HighScoreFile(const ScoreLocation& location)
      : path_(location.File), startingTable_(location.StartingTable), makeDirectories_(location.MakeDirectories) {}

  // Fills the names and scores of `table` from the file, with "FOO" and 0
  // for whatever is missing; PlayerName is left alone. Returns empty text,
  // or a message about a file that could not be fully read.
  [[nodiscard]] std::string LoadHighScores(HighScoreTable& table);
  // The same, and the window settings, which are empty where the file
  // holds none or none that can be read.
  [[nodiscard]] std::string LoadHighScores(HighScoreTable& table, WindowSettings& window);

  // Takes into `table` the entries other copies wrote to the file since
  // this object last loaded or saved it (none if it never did), then
  // writes all twelve keys, creating the file and section (and, when the
  // location asks for it, the directories) as needed, and each window
  // setting that is given; the others stay as the file has them. Once
  // saved, `table` holds the entries as the file now reads back.
  [[nodiscard]] SaveResult SaveHighScores(HighScoreTable& table, const WindowSettings& window = {});

 private:
  std::filesystem::path path_;
  std::optional<std::filesystem::path> startingTable_;
  bool makeDirectories_ = false;
  // The table as this object last read it from the file (or the starting
  // table in its place) or wrote it there.
  std::optional<HighScoreTable> seen_;
};

}  // namespace scores
