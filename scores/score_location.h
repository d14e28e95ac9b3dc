#pragma once
// Where the score file lives. A copy of the game that may write beside
// itself (the build tree, a portable copy) keeps "ini.ini" there; an
// installed one, whose directory belongs to root or lies under /usr, keeps
// the player's file under the XDG data directory and starts from the table
// installed beside it, if there is one.

#include <filesystem>
#include <optional>
#include <string>

namespace scores {

inline constexpr const char* kScoreFileName = "ini.ini";

// What the choice depends on, read from the file system and the
// environment by ProbeScoreFacts.
struct ScoreFacts {
  std::filesystem::path ExecutableDirectory;
  bool FileExists = false;  // "ini.ini" beside the executable
  bool FileReadable = false;
  bool FileWritable = false;
  bool DirectoryWritable = false;  // the executable's directory
  std::optional<std::string> XdgDataHome;
  std::optional<std::string> Home;
};

struct ScoreLocation {
  // The file read at start and written at close.
  std::filesystem::path File;
  // Read instead of File while File does not exist yet; never written.
  std::optional<std::filesystem::path> StartingTable;
  // Whether the directories leading to File are made (mode 0700) when the
  // table is first saved.
  bool MakeDirectories = false;
};

// The rule itself, on facts alone.
ScoreLocation ChooseScoreLocation(const ScoreFacts& facts);

// The directory of the running executable, or the current directory if it
// cannot be found.
std::filesystem::path ExecutableDirectory();

// The facts of this process: its executable, the user's environment, and
// the user's home from the password database when HOME is unset.
ScoreFacts ProbeScoreFacts();

inline ScoreLocation FindScoreLocation() { return ChooseScoreLocation(ProbeScoreFacts()); }

}  // namespace scores
