// The game as a packaged copy is played: installed by root into a prefix
// the player cannot write to, started as an ordinary user, it keeps that
// user's scores in the user's data directory, starting from the table
// installed beside it, and writes nothing beside itself.

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/game_session.h"
#include "tests/e2e/wait.h"

#ifndef GLOOMTIDE_BUILD_DIR
#error "GLOOMTIDE_BUILD_DIR must name the build tree to install from"
#endif

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPackagedTable =
    "[HiScore]\nname0=PKG\nscore0=999999\nname1=FOO\nscore1=0\nname2=FOO\nscore2=0\n"
    "name3=FOO\nscore3=0\nname4=FOO\nscore4=0\nname5=FOO\nscore5=0\n";

std::vector<std::string> DirectoryNames(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Root passes every permission check, so as root the player is "nobody";
// anyone else plays as themselves, and the read-only mode bits hold.
std::vector<std::string> AsPlayer(const fs::path& binary, const std::string& argument = "") {
  std::vector<std::string> command;
  if (::geteuid() == 0) {
    command = {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--pdeathsig=keep", "--"};
  }
  command.push_back(binary.string());
  if (!argument.empty()) command.push_back(argument);
  return command;
}

class InstalledGame : public testing::Test {
 protected:
  void SetUp() override {
    // Everyone may pass through; only root may write the prefix.
    fs::permissions(root_.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec |
                                      fs::perms::group_read | fs::perms::others_read);
    Launch install;
    install.argv = {"cmake", "--install", GLOOMTIDE_BUILD_DIR, "--prefix", prefix().string()};
    ASSERT_EQ(RunToEnd(install, std::chrono::minutes(3)), 0) << "cmake --install failed";
    WriteFile(games() / "ini.ini", kPackagedTable);
    fs::permissions(games(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

    fs::create_directory(home());
    if (::geteuid() == 0) {
      const passwd* nobody = ::getpwnam("nobody");
      const group* nogroup = ::getgrnam("nogroup");
      ASSERT_TRUE(nobody && nogroup) << "no user nobody or group nogroup to play as";
      ASSERT_EQ(::chown(home().c_str(), nobody->pw_uid, nogroup->gr_gid), 0);
    }
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(games(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }

  fs::path prefix() const { return root_.path() / "prefix"; }
  fs::path games() const { return prefix() / "games"; }
  fs::path home() const { return root_.path() / "home"; }
  fs::path data() const { return home() / "data"; }
  std::map<std::string, std::string> environment() const {
    // No SDL_VIDEODRIVER: the game finds the X server by itself.
    return {{"HOME", home().string()}, {"XDG_DATA_HOME", data().string()}, {"SDL_VIDEODRIVER", ""}};
  }

  TempDir root_;
};

TEST_F(InstalledGame, HelpNamesThePlayersFile) {
  Launch help;
  help.argv = AsPlayer(games() / "gloomtide", "--help");
  help.env = environment();
  help.stdoutFile = root_.path() / "help.txt";
  ASSERT_EQ(RunToEnd(help), 0);
  const std::string text = ReadFile(help.stdoutFile);
  EXPECT_NE(text.find("High scores: " + (data() / "gloomtide" / "ini.ini").string() + "\n"), std::string::npos) << text;
  EXPECT_NE(text.find((games() / "ini.ini").string()), std::string::npos) << "the starting table: " << text;
}

TEST_F(InstalledGame, KeepsThePlayersScoresInTheirDataDirectory) {
  XDisplay display({});
  GameSession::Options options;
  options.command = AsPlayer(games() / "gloomtide");
  options.env = environment();
  GameSession game(display, options);
  ASSERT_TRUE(game.waitForMainWindow()) << game.errors();

  const std::optional<TopWindow> dialog = game.playUntilNameDialog();
  ASSERT_TRUE(dialog) << "no name dialog after a minute and a half of drops; errors: " << game.errors();
  game.player().type("Niu");
  game.tap("Return");
  ASSERT_TRUE(game.waitUntilGone(*dialog));
  EXPECT_EQ(game.closeAndWait(), 0) << game.errors();

  const fs::path own = data() / "gloomtide" / "ini.ini";
  const ScoreLines file = ParseScoreFile(ReadFile(own));
  ASSERT_TRUE(file.wellFormed) << own << ": " << ReadFile(own) << "\nerrors: " << game.errors();
  // The packaged best stays first; the new score takes the second place.
  auto expected = TableWithFirst("PKG", "999999");
  expected[2] = {"name1", "Niu"};
  expected[3] = {"score1", file.entries[3].second};
  EXPECT_EQ(file.entries, expected);

  struct stat status {};
  ASSERT_EQ(::stat((data() / "gloomtide").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u) << "the player's score directory is theirs alone";
  EXPECT_EQ(ReadFile(games() / "ini.ini"), kPackagedTable) << "the packaged table was written to";
  EXPECT_EQ(DirectoryNames(games()), (std::vector<std::string>{"gloomtide", "ini.ini"}));
}

}  // namespace
}  // namespace e2e
