// Where the score file lives, as a table of cases on facts alone: as root
// every permission check passes, so no real file system could show these.

#include "scores/score_location.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "case_name.h"

namespace scores {
namespace {

// The state of the score file in the executable's directory. Missing and Unreadable files are
// never offered as a starting table.
enum class Beside { Missing, Writable, ReadOnly, Unreadable };

struct LocationCase {
  const char* what;
  Beside file;
  bool directoryWritable;
  std::optional<std::string> xdgDataHome;
  std::optional<std::string> home;
  const char* expectedFile;
  const char* expectedStart;                 // nullptr: none
  // Defaults to a directory outside /usr, so most cases test permissions rather than installation.
  const char* directory = "/opt/gloomtide";  // the executable's
};

void PrintTo(const LocationCase& c, std::ostream* out) { *out << c.what; }

constexpr const char* kGames = "/opt/gloomtide/ini.ini";
constexpr const char* kUsrGames = "/usr/games/ini.ini";
constexpr const char* kUserData = "/home/ann/.local/share/gloomtide/ini.ini";

// The file stays beside the executable when it is writable, or when it is missing and the
// directory is writable, unless that directory is under /usr. Otherwise it goes to an absolute
// XDG_DATA_HOME, or else to HOME/.local/share. A readable file left behind becomes the starting
// table. A relative or empty XDG_DATA_HOME is ignored, and without an absolute home the file stays
// beside the executable.
const LocationCase kLocationCases[] = {
    {"writable file in a writable directory", Beside::Writable, true, "/xdg", "/home/ann", kGames, nullptr},
    {"writable file in a read-only directory", Beside::Writable, false, "/xdg", "/home/ann", kGames, nullptr},
    {"no file in a writable directory", Beside::Missing, true, "/xdg", "/home/ann", kGames, nullptr},
    {"read-only file in a writable directory", Beside::ReadOnly, true, std::nullopt, "/home/ann", kUserData, kGames},
    {"read-only file in a read-only directory", Beside::ReadOnly, false, std::nullopt, "/home/ann", kUserData, kGames},
    {"unreadable file is no starting table", Beside::Unreadable, false, std::nullopt, "/home/ann", kUserData, nullptr},
    {"no file in a read-only directory", Beside::Missing, false, std::nullopt, "/home/ann", kUserData, nullptr},
    {"XDG_DATA_HOME set", Beside::Missing, false, "/data/ann", "/home/ann", "/data/ann/gloomtide/ini.ini", nullptr},
    {"XDG_DATA_HOME with a trailing slash", Beside::ReadOnly, false, "/data/ann/", "/home/ann",
     "/data/ann/gloomtide/ini.ini", kGames},
    {"XDG_DATA_HOME relative is ignored", Beside::Missing, false, "data", "/home/ann", kUserData, nullptr},
    {"XDG_DATA_HOME empty is ignored", Beside::Missing, false, "", "/home/ann", kUserData, nullptr},
    {"no home and no XDG_DATA_HOME keeps the file beside", Beside::Missing, false, std::nullopt, std::nullopt, kGames,
     nullptr},
    {"relative home is no home", Beside::ReadOnly, false, std::nullopt, "ann", kGames, nullptr},
    // Installed under /usr: never written, even by a player who may (root).
    {"installed, writable file", Beside::Writable, true, std::nullopt, "/home/ann", kUserData, kUsrGames, "/usr/games"},
    {"installed, writable directory", Beside::Missing, true, std::nullopt, "/home/ann", kUserData, nullptr,
     "/usr/games"},
    {"installed under /usr/local", Beside::Missing, true, std::nullopt, "/home/ann", kUserData, nullptr,
     "/usr/local/games"},
    {"installed, no home", Beside::Missing, true, std::nullopt, std::nullopt, kUsrGames, nullptr, "/usr/games"},
    {"a directory merely named usr is no system's", Beside::Missing, true, std::nullopt, "/home/ann",
     "/home/ann/usr/ini.ini", nullptr, "/home/ann/usr"},
};

class ChooseScoreLocationTest : public testing::TestWithParam<LocationCase> {};

TEST_P(ChooseScoreLocationTest, PicksTheFileAndStartingTable) {
  const LocationCase& c = GetParam();
  ScoreFacts facts;
  facts.ExecutableDirectory = c.directory;
  facts.FileExists = c.file != Beside::Missing;
  // Only Writable and ReadOnly files count as readable. Unreadable still exists, so it occupies
  // the spot without becoming a starting table.
  facts.FileReadable = c.file == Beside::Writable || c.file == Beside::ReadOnly;
  facts.FileWritable = c.file == Beside::Writable;
  facts.DirectoryWritable = c.directoryWritable;
  facts.XdgDataHome = c.xdgDataHome;
  facts.Home = c.home;

  const ScoreLocation location = ChooseScoreLocation(facts);

  EXPECT_EQ(location.File, c.expectedFile);
  EXPECT_EQ(location.StartingTable,
            c.expectedStart ? std::optional<std::filesystem::path>(c.expectedStart) : std::nullopt);
  // Only the user's data directory is made on demand, never the game's.
  EXPECT_EQ(location.MakeDirectories, location.File.parent_path() != c.directory);
}

INSTANTIATE_TEST_SUITE_P(ScoreLocations, ChooseScoreLocationTest, testing::ValuesIn(kLocationCases),
                         testing_cases::ByWhat());

TEST(ProbeScoreFacts, FindsTheFileBesideThisTestWhereItMayWrite) {
  const ScoreFacts facts = ProbeScoreFacts();
  // The test binary itself, named scores_tests, must be found in the probed directory.
  EXPECT_TRUE(std::filesystem::exists(facts.ExecutableDirectory / "scores_tests"));
  // The build tree is the player's own: the file stays beside the binary.
  ASSERT_TRUE(facts.DirectoryWritable);
  // In a writable build tree the file found is ini.ini beside the binary.
  EXPECT_EQ(FindScoreLocation().File, facts.ExecutableDirectory / "ini.ini");
}

}  // namespace
}  // namespace scores
