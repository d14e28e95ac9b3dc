// Score files the game cannot use: damaged ones never stop it and are
// never lost; one it cannot write gets a message, and the game still ends.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "tests/e2e/game_session.h"
#include "tests/e2e/play.h"
#include "tests/e2e/wait.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

std::string RandomBytes(std::size_t size) {
  std::mt19937 random(20240607);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

const std::string kLongName(3000, 'Z');

struct BadFile {
  const char* what;
  std::function<std::string()> bytes;
  std::string keptName;  // a name the new file must still hold, if any
};

// Whether the bytes survive as the score file or as a copy beside it.
bool Survives(const fs::path& directory, const std::string& bytes) {
  for (const auto& entry : fs::directory_iterator(directory)) {
    const std::string name = entry.path().filename();
    if (name.rfind("ini.ini", 0) == 0 && entry.is_regular_file() && entry.file_size() == bytes.size() &&
        ReadFile(entry.path()) == bytes) {
      return true;
    }
  }
  return false;
}

TEST(ScoreFile, DamagedFilesNeverStopTheGameAndAreKept) {
  const BadFile cases[] = {
      {"random bytes", [] { return RandomBytes(4096); }, ""},
      {"control characters and a 3000-character name",
       [] { return "[HiScore]\r\nname0=" + kLongName + "\r\n\x01\x02\x03\x1b[31m\x7f\r\nscore0=12\r\n"; }, kLongName},
      {"50 MB", [] { return "[HiScore]\nname0=BIG\nscore0=5\n" + std::string(50u << 20, 'x'); }, ""},
  };
  XDisplay display({});
  for (const BadFile& bad : cases) {
    SCOPED_TRACE(bad.what);
    const std::string original = bad.bytes();
    GameSession::Options options;
    options.prepare = [&](const fs::path& directory) { WriteFile(directory / "ini.ini", original); };
    GameSession game(display, options);
    ASSERT_TRUE(game.waitForMainWindow()) << game.errors();
    EXPECT_EQ(game.closeAndWait(), 0) << game.errors();
    EXPECT_TRUE(Survives(game.directory(), original)) << "the original file is lost";
    const ScoreLines saved = ParseScoreFile(ReadFile(game.scoreFile()));
    ASSERT_FALSE(saved.entries.empty()) << "no table written";
    if (!bad.keptName.empty()) {
      EXPECT_EQ(saved.entries.front(), std::make_pair(std::string("name0"), bad.keptName));
    }
  }
}

TEST(ScoreFile, AFileThatCannotBeWrittenGivesAMessageAndTheGameEnds) {
  // The window manager gives the message box the keyboard, as a desktop would.
  XDisplay display({1024, 768, true});
  GameSession::Options options;
  // Root writes through any mode bits: a directory in the file's place is
  // what really stops the write.
  options.prepare = [](const fs::path& directory) { fs::create_directory(directory / "ini.ini"); };
  GameSession game(display, options);
  ASSERT_TRUE(game.waitForMainWindow()) << game.errors();
  const std::string file = game.scoreFile().string();
  const auto reports = [&] {
    const std::string errors = game.errors();
    int n = 0;
    for (auto at = errors.find(file); at != std::string::npos; at = errors.find(file, at + 1)) ++n;
    return n;
  };
  const int atStart = reports();  // the file could not be read either

  // A score entered meanwhile cannot be saved at once either: that is said
  // on standard error, and the game goes on.
  const auto dialog = game.playUntilNameDialog();
  ASSERT_TRUE(dialog && ConfirmName(game, *dialog, "Nix")) << game.errors();
  ASSERT_TRUE(WaitFor([&] { return reports() == atStart + 1; })) << game.errors();
  game.tap("Return");
  EXPECT_TRUE(StartPlay(game)) << "no new game after the failed save";
  game.clickClose();

  const auto box = game.waitForOtherWindow();
  ASSERT_TRUE(box) << "no message box; errors: " << game.errors();
  EXPECT_TRUE(game.process().running());
  // The player clicks on the message (not on its button) and presses Enter.
  game.player().click(box->bounds.x + 10, box->bounds.y + 10);
  game.tap("Return");
  EXPECT_EQ(game.process().waitExit(kPatience), 0) << game.errors();
  EXPECT_EQ(reports(), atStart + 2) << game.errors();
  EXPECT_TRUE(fs::is_directory(game.scoreFile()));
}

}  // namespace
}  // namespace e2e
