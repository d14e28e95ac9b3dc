#pragma once
// One run of the real game: a copy of the binary in a fresh directory of
// its own (so its score file is the test's), or an installed one, started
// on the test's display.

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/child_process.h"
#include "tests/e2e/player.h"
#include "tests/e2e/x_display.h"

namespace e2e {

// A fresh directory, removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

class GameSession {
 public:
  struct Options {
    std::vector<std::string> arguments;      // on the command line
    std::map<std::string, std::string> env;  // e.g. the audio driver
    // Runs before the start, to put files beside the binary.
    std::function<void(const std::filesystem::path& directory)> prepare;
    // Runs this command line in place of a fresh copy of the build's game.
    std::vector<std::string> command;
  };
  GameSession(XDisplay& display, Options options);
  explicit GameSession(XDisplay& display) : GameSession(display, Options{}) {}
  ~GameSession();

  // The game's own directory: its binary and score file, nothing else.
  std::filesystem::path directory() const { return dir_.path() / "game"; }
  std::filesystem::path scoreFile() const { return directory() / "ini.ini"; }
  // What the game wrote to its standard error.
  std::string errors() const { return ReadFile(dir_.path() / "stderr.txt"); }
  ChildProcess& process() { return process_; }
  Player& player() { return player_; }

  // Waits until the window is no longer shown.
  bool waitUntilGone(const TopWindow& window);

  // The main window once it is on the screen with its frame painted.
  std::optional<TopWindow> waitForMainWindow();
  // The main window as the desktop sees it now, if it is shown.
  std::optional<TopWindow> mainWindow();
  // The zoom the main window was last seen at (1 before it was seen).
  int zoom() const { return zoom_; }
  // The shown window of the game that is not its main window (the name
  // dialog, or a message box), once there is one.
  std::optional<TopWindow> waitForOtherWindow();
  // A screenshot of the main window at its place now, at its size on the
  // screen.
  Image shot();

  // Starts a game and drops every pair where it spawns until the well
  // overflows; gives the name dialog once it shows (nothing if it does not
  // within a minute and a half).
  std::optional<TopWindow> playUntilNameDialog();

  // Presses a key or clicks at a point given in main-window pixels (the
  // middle of that pixel's block when the window is zoomed).
  void tap(const std::string& key) { player_.tap(key); }
  void clickAt(int x, int y, int button = 1);
  void clickClose();

  // Closes by the close button and gives the exit code (nothing if the
  // program did not end in time).
  std::optional<int> closeAndWait();

 private:
  XDisplay& display_;
  TempDir dir_;
  Player player_;
  ChildProcess process_;
  unsigned long mainId_ = 0;
  int zoom_ = 1;
};

// `image` shrunk by `factor` when every factor x factor block of it is of
// one colour; nothing when one is not (or the size is no multiple).
std::optional<Image> Reduce(const Image& image, int factor);

// The score file of a fresh directory after a close: its section and twelve
// keys, in order, and any sections after them. Blank lines and spaces
// around "=" are allowed.
using KeyLines = std::vector<std::pair<std::string, std::string>>;
struct ScoreLines {
  bool wellFormed = false;  // "[HiScore]" then exactly twelve key lines, then only sections
  KeyLines entries;
  std::vector<std::pair<std::string, KeyLines>> others;  // the sections after "[HiScore]"
};
ScoreLines ParseScoreFile(const std::string& text);

// Whether a value is a score as the game writes it: plain decimal digits.
bool IsNumber(const std::string& text);

// The twelve keys of a table whose first place is (name, score) and whose
// other places are the defaults, FOO with 0.
std::vector<std::pair<std::string, std::string>> TableWithFirst(const std::string& name, const std::string& score);

}  // namespace e2e
