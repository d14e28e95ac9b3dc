// The real binary's command line, as a table: what each line prints, on
// which stream, and the exit code. None of them may open the sound card:
// the disk audio driver would leave a file if one did.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/game_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

struct RunCase {
  const char* what;
  std::vector<std::string> arguments;
  // Environment: "no display" takes away every way to reach one.
  bool noDisplay;
  std::map<std::string, std::string> env;
  int exitCode;
  const char* out;  // the start of standard output
  const char* err;  // the start of standard error
  bool errOneLine;  // standard error is that one line and nothing more
};

void PrintTo(const RunCase& c, std::ostream* out) { *out << c.what; }

const RunCase kRunCases[] = {
    {"help", {"--help"}, true, {}, 0, "Usage: gloomtide", "", true},
    {"short help", {"-h"}, true, {}, 0, "Usage: gloomtide", "", true},
    {"version", {"--version"}, true, {}, 0, "gloomtide " GLOOMTIDE_VERSION "\n", "", true},
    {"unknown option", {"--bogus"}, true, {}, 2, "", "gloomtide: unknown option '--bogus'\n\nUsage: gloomtide", false},
    {"stray argument",
     {"--version", "scores.ini"},
     true,
     {},
     2,
     "",
     "gloomtide: unexpected argument 'scores.ini'",
     false},
    {"scale out of range",
     {"--scale", "9"},
     true,
     {},
     2,
     "",
     "gloomtide: option '--scale' takes a whole number from 1 to 8, not '9'\n\nUsage: gloomtide",
     false},
    {"no display", {}, true, {}, 1, "", "gloomtide: no display to open a window on", true},
    {"no display with an empty driver name",
     {},
     true,
     {{"SDL_VIDEODRIVER", ""}},
     1,
     "",
     "gloomtide: no display to open a window on",
     true},
    {"no display and no runtime directory",
     {},
     true,
     {{"XDG_RUNTIME_DIR", ""}},
     1,
     "",
     "gloomtide: no display to open a window on",
     true},
    {"no display for the driver asked for",
     {},
     true,
     {{"SDL_VIDEODRIVER", "x11"}},
     1,
     "",
     "gloomtide: cannot start the display",
     true},
};

class CommandLineRun : public testing::TestWithParam<RunCase> {};

TEST_P(CommandLineRun, PrintsAndExitsAsExpected) {
  const RunCase& c = GetParam();
  TempDir dir;
  const fs::path audio = dir.path() / "audio.raw";
  Launch run;
  run.argv = {GLOOMTIDE_BINARY};
  run.argv.insert(run.argv.end(), c.arguments.begin(), c.arguments.end());
  run.env = {{"SDL_AUDIODRIVER", "disk"},
             {"SDL_DISKAUDIOFILE", audio.string()},
             // No Wayland compositor to be found in a runtime directory either.
             {"XDG_RUNTIME_DIR", dir.path().string()}};
  if (c.noDisplay) run.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  for (const auto& [key, value] : c.env) run.env[key] = value;
  run.stdoutFile = dir.path() / "out.txt";
  run.stderrFile = dir.path() / "err.txt";

  EXPECT_EQ(RunToEnd(run), c.exitCode);
  const std::string out = ReadFile(run.stdoutFile), err = ReadFile(run.stderrFile);
  EXPECT_EQ(out.rfind(c.out, 0), 0u) << out;
  EXPECT_EQ(err.rfind(c.err, 0), 0u) << err;
  if (c.errOneLine) {
    EXPECT_EQ(err.find('\n'), err.empty() ? std::string::npos : err.size() - 1) << err;
  }
  EXPECT_FALSE(fs::exists(audio)) << "the sound card was opened";
}

INSTANTIATE_TEST_SUITE_P(Lines, CommandLineRun, testing::ValuesIn(kRunCases), [](const auto& info) {
  std::string name;
  for (const char ch : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
});

TEST(CommandLine, HelpNamesTheFileBesideTheBuildsGame) {
  TempDir dir;
  Launch run;
  run.argv = {GLOOMTIDE_BINARY, "--help"};
  run.stdoutFile = dir.path() / "out.txt";
  ASSERT_EQ(RunToEnd(run), 0);
  const fs::path beside = fs::path(GLOOMTIDE_BINARY).parent_path() / "ini.ini";
  EXPECT_NE(ReadFile(run.stdoutFile).find("High scores: " + beside.string() + "\n"), std::string::npos)
      << ReadFile(run.stdoutFile);
}

}  // namespace
}  // namespace e2e
