/*
 * Turns the program's arguments into a CommandLine and writes the help and version text.
 * ParseCommandLine walks the arguments and hands each one that looks like an option to ReadOption.
 * ReadOption finds it in the kOptions table and calls the option's apply function, which records
 * it in the CommandLine. The same table is the source of the options part of UsageText. Shown
 * quotes every argument named in a problem and escapes control characters in it.
 */
#include "app/command_line.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>

#include "app/version.h"
#include "platform/zoom.h"

namespace app {

namespace {

// One option of the command line. An option with a value name takes a
// value, given as "--name value" or "--name=value" (or "-x value").
struct Option {
  std::string_view longName;  // without the leading "--"
  char shortName;             // 0: none
  std::string_view valueName;
  std::string_view help;
  // Records the option in `line`; returns a problem with the value, or
  // empty text.
  std::string (*apply)(CommandLine& line, std::string_view value);
};

// A whole number of the zoom's range, in plain decimal digits.
std::optional<int> ZoomFactor(std::string_view text) {
  // The first-character check rules out a leading sign, which from_chars would take. The end check
  // rules out trailing text, and a number too large for int fails with an error. So "3" gives 3,
  // while "3x", "-2" and "" give nothing.
  int value = 0;
  const char* const end = text.data() + text.size();
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || stop != end || value < platform::kMinZoom || value > platform::kMaxZoom) {
    return std::nullopt;
  }
  return value;
}

// Declared here because the option lambdas below build their problem text with it before its
// definition.
std::string Shown(std::string_view argument);

constexpr Option kOptions[] = {
    {"help", 'h', "", "show this help and exit",
     [](CommandLine& line, std::string_view) {
       line.action = Action::Help;
       return std::string();
     }},
    {"version", 0, "", "show the version and exit",
     [](CommandLine& line, std::string_view) {
       // Help wins whatever the order, so "--version --help" and "--help --version" both show the
       // help.
       if (line.action != Action::Help) line.action = Action::Version;
       return std::string();
     }},
    {"scale", 0, "N", "show the windows N times larger (1 to 8) for this run",
     [](CommandLine& line, std::string_view value) {
       // A later --scale replaces an earlier one.
       line.scale = ZoomFactor(value);
       if (line.scale) return std::string();
       return "option '--scale' takes a whole number from 1 to 8, not " + Shown(value);
     }},
};

// An argument as it may be shown on a terminal: control characters are
// written as escapes, so that no argument can drive the terminal.
std::string Shown(std::string_view argument) {
  std::string shown = "'";
  for (const char c : argument) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass through unchanged. Example: "a", tab, "b" is shown as 'a\x09b'.
    if (byte < 0x20 || byte == 0x7F) {
      // Holds the four characters of "\xHH" and the terminating NUL.
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      shown += escape;
    } else {
      shown += c;
    }
  }
  return shown + "'";
}

const Option* FindLong(std::string_view name) {
  const auto found = std::find_if(std::begin(kOptions), std::end(kOptions),
                                  [&](const Option& option) { return option.longName == name; });
  return found == std::end(kOptions) ? nullptr : found;
}

const Option* FindShort(char name) {
  const auto found = std::find_if(std::begin(kOptions), std::end(kOptions), [&](const Option& option) {
    // Without the zero test, an option that has no short name could match a NUL character.
    return option.shortName != 0 && option.shortName == name;
  });
  return found == std::end(kOptions) ? nullptr : found;
}

// Reads the option at arguments[i], and its value if it takes one (which
// may be the next argument, advancing i). Returns a problem, or empty text.
std::string ReadOption(std::span<const std::string_view> arguments, std::size_t& i, CommandLine& line) {
  const std::string_view argument = arguments[i];
  const Option* option = nullptr;
  std::optional<std::string_view> value;
  std::string name;
  if (argument.starts_with("--")) {
    const std::size_t equals = argument.find('=');
    // The name keeps its dashes and drops any "=value", so problems quote it as typed. Example:
    // "--scale=3" has the '=' at 7, the name "--scale", the lookup "scale" and the value "3".
    name = argument.substr(0, equals);
    option = FindLong(argument.substr(2, equals == std::string_view::npos ? equals : equals - 2));
    if (equals != std::string_view::npos) value = argument.substr(equals + 1);
  } else {
    name = argument;
    // Only the exact two-character form "-x" is looked up; "-hx" is unknown, and a short option
    // takes its value only from the next argument.
    if (argument.size() == 2) option = FindShort(argument[1]);
  }
  if (option == nullptr) return "unknown option " + Shown(name);
  if (option->valueName.empty()) {
    if (value) return "option " + Shown(name) + " takes no value";
    return option->apply(line, {});
  }
  if (!value) {
    if (i + 1 >= arguments.size()) return "option " + Shown(name) + " needs a value";
    // The next argument is taken as the value even if it starts with '-', so "--scale --help"
    // fails on the value "--help".
    value = arguments[++i];
  }
  return option->apply(line, *value);
}

std::string OptionsText() {
  std::string text;
  for (const Option& option : kOptions) {
    // Options without a short name get four spaces, lining up with "-h, ".
    std::string form = option.shortName != 0 ? std::string("-") + option.shortName + ", " : "    ";
    form += "--" + std::string(option.longName);
    if (!option.valueName.empty()) form += " " + std::string(option.valueName);
    // Pads to at least 20 columns, with two spaces at least. "    --scale N" is 13 characters and
    // is padded to 20.
    form.resize(std::max<std::size_t>(form.size() + 2, 20), ' ');
    text += "  " + form + std::string(option.help) + "\n";
  }
  return text;
}

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string_view> arguments) {
  CommandLine line;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    std::string problem;
    // A second "--" is caught by the test below as an unexpected argument, because optionsEnded is
    // already set.
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
      continue;
    }
    // A lone "-" is shorter than two characters, so it counts as an argument, not an option.
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      problem = "unexpected argument " + Shown(argument) + " (the game takes no file or other argument)";
    } else {
      problem = ReadOption(arguments, i, line);
    }
    // The first problem ends the parse with a fresh CommandLine, so any action or scale read
    // before it is dropped.
    if (!problem.empty()) return CommandLine{Action::UsageError, std::move(problem), std::nullopt};
  }
  return line;
}

std::vector<std::string_view> Arguments(int argc, const char* const* argv) {
  std::vector<std::string_view> arguments;
  // Skips the program name. The views point into argv and last as long as it does.
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return arguments;
}

std::string UsageText(const scores::ScoreLocation& scoreFile) {
  std::string text =
      "Usage: gloomtide [OPTION]...\n"
      "\n"
      "Gloomtide is a falling-block puzzle game. Pairs of blocks fall into a well\n"
      "six columns wide. Three or more blocks of one colour that touch vanish, with\n"
      "any skulls beside them; what falls into the gaps may clear again, in a chain\n"
      "that scores more and more. Now and then the stack rises by a row of skulls.\n"
      "The game ends when the stack reaches the top, or when the well is empty.\n"
      "\n"
      "Keys:\n"
      "  Enter             start a game; after a game over, set up the next one\n"
      "  Left, Right       shift the falling pair one column\n"
      "  Up                turn the pair clockwise\n"
      "  Down              drop the pair\n"
      "  P                 pause the game in play, and take it up again\n"
      "  +, -              show the windows larger or smaller\n"
      "\n"
      "A game controller plays too: the D-pad or the left stick moves and drops,\n"
      "A and B turn, Start does what Enter does and Back pauses.\n"
      "\n"
      "Options:\n";
  text += OptionsText();
  text += "\nHigh scores: " + scoreFile.File.string() + "\n";
  // The starting-table line appears only when the location gives one.
  if (scoreFile.StartingTable) {
    text += "  (until it exists, the table starts from " + scoreFile.StartingTable->string() + ")\n";
  }
  return text;
}

std::string VersionText() { return std::string("gloomtide ") + kVersion + "\n"; }

}  // namespace app
