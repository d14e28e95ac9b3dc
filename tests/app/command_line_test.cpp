// The command line as a table: what each line asks for, and the one line
// that names what is wrong with a bad one.

#include "app/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {
namespace {

// `problem` is a prefix the problem line must start with, used only for UsageError rows. `scale`
// is the scale the line must yield, or nullopt when it sets none.
struct LineCase {
  std::vector<std::string_view> arguments;
  Action action;
  const char* problem;  // what the problem line says, for a usage error
  std::optional<int> scale = std::nullopt;
};

// The line as text fit for a test's name: control characters as escapes.
void PrintTo(const LineCase& c, std::ostream* out) {
  *out << "gloomtide";
  // Each argument is bracketed so that empty ones stay visible. Bytes below 0x20 and 0x7F are
  // written as \x with lowercase hex, and std::dec is restored so later output is decimal.
  for (std::string_view argument : c.arguments) {
    *out << " [";
    for (const char ch : argument) {
      const auto byte = static_cast<unsigned char>(ch);
      if (byte < 0x20 || byte == 0x7F) {
        *out << "\\x" << std::hex << int(byte) << std::dec;
      } else {
        *out << ch;
      }
    }
    *out << "]";
  }
}

// The rows fix several rules. Help wins over version in either order, but an unknown option or a
// stray argument outranks both. After "--" every argument is positional, and any positional
// argument is an error. Options match whole names only, with one or two dashes as listed. A later
// --scale replaces an earlier one, in either the "--scale N" or "--scale=N" form, and only 1 to 8
// is taken. Control characters in an echoed argument appear as escapes.
const LineCase kLineCases[] = {
    {{}, Action::Play, ""},
    {{"--help"}, Action::Help, ""},
    {{"-h"}, Action::Help, ""},
    {{"--version"}, Action::Version, ""},
    {{"--version", "--help"}, Action::Help, ""},
    {{"--help", "--version"}, Action::Help, ""},
    {{"--", "--help"}, Action::UsageError, "unexpected argument '--help'"},
    {{"--"}, Action::Play, ""},
    {{"--bogus"}, Action::UsageError, "unknown option '--bogus'"},
    {{"--help", "--bogus"}, Action::UsageError, "unknown option '--bogus'"},
    {{"--bogus=3"}, Action::UsageError, "unknown option '--bogus'"},
    {{"--hel"}, Action::UsageError, "unknown option '--hel'"},
    {{"-x"}, Action::UsageError, "unknown option '-x'"},
    {{"-hh"}, Action::UsageError, "unknown option '-hh'"},
    {{"---help"}, Action::UsageError, "unknown option '---help'"},
    {{"--help=yes"}, Action::UsageError, "option '--help' takes no value"},
    {{"--version="}, Action::UsageError, "option '--version' takes no value"},
    {{"scores.ini"}, Action::UsageError, "unexpected argument 'scores.ini'"},
    {{"--version", "extra"}, Action::UsageError, "unexpected argument 'extra'"},
    {{"-"}, Action::UsageError, "unexpected argument '-'"},
    {{""}, Action::UsageError, "unexpected argument ''"},
    {{"\x1b[2J"}, Action::UsageError, "unexpected argument '\\x1B[2J'"},
    {{"--\n"}, Action::UsageError, "unknown option '--\\x0A'"},
    {{"--scale", "3"}, Action::Play, "", 3},
    {{"--scale=8"}, Action::Play, "", 8},
    {{"--scale", "1", "--scale", "2"}, Action::Play, "", 2},
    {{"--scale", "2", "--help"}, Action::Help, "", 2},
    {{"--scale", "0"}, Action::UsageError, "option '--scale' takes a whole number from 1 to 8, not '0'"},
    {{"--scale", "9"}, Action::UsageError, "option '--scale' takes a whole number from 1 to 8, not '9'"},
    {{"--scale", "abc"}, Action::UsageError, "option '--scale' takes a whole number from 1 to 8, not 'abc'"},
    {{"--scale", "2.5"}, Action::UsageError, "option '--scale' takes a whole number from 1 to 8, not '2.5'"},
    {{"--scale", "-2"}, Action::UsageError, "option '--scale' takes a whole number from 1 to 8, not '-2'"},
    {{"--scale", "+2"}, Action::UsageError, "option '--scale' takes a whole number from 1 to 8, not '+2'"},
    {{"--scale="}, Action::UsageError, "option '--scale' takes a whole number from 1 to 8, not ''"},
    {{"--scale"}, Action::UsageError, "option '--scale' needs a value"},
    {{"--scale", "99999999999"}, Action::UsageError, "option '--scale' takes a whole number from 1 to 8"},
};

class ParseCommandLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(ParseCommandLineTest, AsksForTheRightThing) {
  const LineCase& c = GetParam();
  const CommandLine line = ParseCommandLine(c.arguments);
  EXPECT_EQ(line.action, c.action);
  // Scale is compared only when the line parsed; a usage error's scale is left unchecked.
  if (c.action != Action::UsageError) {
    EXPECT_EQ(line.scale, c.scale);
  }
  if (c.action == Action::UsageError) {
    // rfind with position 0 matches only at the start, so this checks the problem line begins with
    // the expected text.
    EXPECT_EQ(line.problem.rfind(c.problem, 0), 0u) << line.problem;
    EXPECT_EQ(line.problem.find('\n'), std::string::npos) << "one line: " << line.problem;
  } else {
    EXPECT_EQ(line.problem, "");
  }
}

// ValuesIn makes one test instance per row; gtest numbers them by index and prints a failing row
// through PrintTo.
INSTANTIATE_TEST_SUITE_P(Lines, ParseCommandLineTest, testing::ValuesIn(kLineCases));

TEST(UsageText, NamesTheKeysTheOptionsAndThisRunsScoreFile) {
  // The location holds the score file this run uses, a second path and a flag. With the second
  // path present and the flag set, the usage text must name both paths.
  const scores::ScoreLocation installed{"/home/ann/.local/share/gloomtide/ini.ini", "/usr/games/ini.ini", true};
  const std::string usage = UsageText(installed);
  for (const char* part :
       {"Usage: gloomtide", "Enter", "Left, Right", "Up", "Down", "-h, --help", "--version", "--scale N",
        "High scores: /home/ann/.local/share/gloomtide/ini.ini", "/usr/games/ini.ini"}) {
    EXPECT_NE(usage.find(part), std::string::npos) << part << " missing from:\n" << usage;
  }
  // Without a second path and with the flag clear, only the "High scores:" line appears, ending
  // the line, and no "starts from" phrase.
  const std::string portable = UsageText({"/opt/gloomtide/ini.ini", std::nullopt, false});
  EXPECT_NE(portable.find("High scores: /opt/gloomtide/ini.ini\n"), std::string::npos) << portable;
  EXPECT_EQ(portable.find("starts from"), std::string::npos) << portable;
}

}  // namespace
}  // namespace app
