#pragma once
// The command line: a pure parse into what the program is asked to do,
// and the usage text. Nothing here touches the display or the sound card.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scores/score_location.h"

namespace app {

enum class Action { Play, Help, Version, UsageError };

struct CommandLine {
  Action action = Action::Play;
  // For a usage error: one line naming the offending argument.
  std::string problem;
  // --scale N: the windows' zoom for this run only.
  std::optional<int> scale;
};

// `arguments` excludes the program name. Every argument is checked before
// anything is decided: one bad argument makes the whole line a usage error,
// so the game never starts half-configured. Options take the forms
// "--name", "--name value" and "--name=value".
CommandLine ParseCommandLine(std::span<const std::string_view> arguments);

// argv without the program name, for ParseCommandLine.
std::vector<std::string_view> Arguments(int argc, const char* const* argv);

// What --help prints: the game, its keys, its options, and the score file
// this run uses.
std::string UsageText(const scores::ScoreLocation& scoreFile);

// What --version prints.
std::string VersionText();

}  // namespace app
