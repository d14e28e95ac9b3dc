/*
 * Runs the game in a temporary directory against a given X display and lets tests find, photograph
 * and click its windows; it also holds helpers for files and the score table. Unless a command is
 * given, a GameSession copies the built binary into its directory, starts it with x11 video and
 * dummy audio, and kills it when destroyed. mainWindow finds the game's window by its class and by
 * an exact multiple of the game's size, and records the window's id and zoom. shot, clickAt,
 * playUntilNameDialog and waitForOtherWindow depend on those being set first. ParseScoreFile,
 * IsNumber and TableWithFirst let tests compare the written score file with an expected table.
 */
#include "tests/e2e/game_session.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "tests/e2e/layout.h"
#include "tests/e2e/wait.h"

#ifndef GLOOMTIDE_BINARY
#error "GLOOMTIDE_BINARY must name the game's executable"
#endif

namespace e2e {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "gloomtide-e2e-XXXXXX").string();
  // mkdtemp replaces the six X's in place with a unique name and creates the directory with
  // owner-only rights.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // A directory or file a test made unwritable must not stop the removal.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream's state after the write tells whether opening or writing failed.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

GameSession::GameSession(XDisplay& display, Options options) : display_(display), player_(display) {
  Launch game;
  game.argv = options.command;
  if (game.argv.empty()) {
    // The game runs from a copy so that it can write its score file beside itself; `prepare` can
    // place files there first.
    fs::create_directory(directory());
    const fs::path binary = directory() / "gloomtide";
    fs::copy_file(GLOOMTIDE_BINARY, binary);
    if (options.prepare) options.prepare(directory());
    game.argv = {binary.string()};
  }
  game.argv.insert(game.argv.end(), options.arguments.begin(), options.arguments.end());
  game.directory = dir_.path();  // not the game's directory: it must find its file by itself
  game.env = {{"DISPLAY", display.name()}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}};
  // The options' environment overrides the defaults above, key by key.
  for (const auto& [key, value] : options.env) game.env[key] = value;
  game.stderrFile = dir_.path() / "stderr.txt";
  game.stdoutFile = dir_.path() / "stdout.txt";
  // Move-assignment starts the process; the default-constructed member held no child before this.
  process_ = ChildProcess(game);
}

GameSession::~GameSession() { process_.kill(); }

std::optional<TopWindow> GameSession::mainWindow() {
  for (const TopWindow& window : display_.windows()) {
    // Integer division picks a candidate zoom, and the exact size check rejects anything else: a
    // width of 2.5 times the game's width gives zoom 2 but fails the width test.
    const int zoom = window.bounds.w / layout::kMainWidth;
    if (window.viewable && window.resClass == "gloomtide" && zoom >= 1 &&
        window.bounds.w == zoom * layout::kMainWidth && window.bounds.h == zoom * layout::kMainHeight) {
      // Cached for shot, the clicks and the dialog size check, so mainWindow must have succeeded
      // before any of those is used.
      mainId_ = window.id;
      zoom_ = zoom;
      return window;
    }
  }
  return std::nullopt;
}

std::optional<TopWindow> GameSession::waitForMainWindow() {
  return WaitForValue([&]() -> std::optional<TopWindow> {
    // Once the program has ended, each poll yields nothing instead of a stale window.
    if (!process_.running()) return std::nullopt;
    auto window = mainWindow();
    if (!window) return std::nullopt;
    // Painted once the title bar shows more than the black of a new window.
    const Image title = display_.grab({window->bounds.x, window->bounds.y, window->bounds.w, 21 * zoom_});
    // If more than half of the title strip, 21 game pixels tall, is still black, the window has
    // not been painted yet.
    if (title.count({0, 0, title.width, title.height}, kBlack) > title.width * title.height / 2) {
      return std::nullopt;
    }
    return window;
  });
}

bool GameSession::waitUntilGone(const TopWindow& window) {
  return WaitFor([&] { return !display_.viewable(window.id); });
}

std::optional<TopWindow> GameSession::waitForOtherWindow() {
  return WaitForValue([&]() -> std::optional<TopWindow> {
    for (const TopWindow& window : display_.windows()) {
      // A window manager keeps a viewable window of its own off the screen.
      const bool onScreen = window.bounds.x + window.bounds.w > 0 && window.bounds.y + window.bounds.h > 0 &&
                            window.bounds.x < display_.width() && window.bounds.y < display_.height();
      // Leaving out mainId_ only works once mainWindow has recorded it.
      if (window.viewable && onScreen && window.id != mainId_) return window;
    }
    return std::nullopt;
  });
}

Image GameSession::shot() {
  const auto window = mainWindow();
  // Returns an empty Image when the main window is not shown.
  if (!window) return Image{};
  return display_.grab(window->bounds);
}

std::optional<TopWindow> GameSession::playUntilNameDialog() {
  // Return starts the game from Ready; after that, each poll without a dialog taps Down.
  tap("Return");
  std::optional<TopWindow> dialog;
  WaitFor(
      [&] {
        for (const TopWindow& w : display_.windows()) {
          // The dialog is recognised only by its size at the game's zoom, and the last matching
          // window wins.
          if (w.viewable && w.bounds.w == layout::kDialogWidth * zoom_ && w.bounds.h == layout::kDialogHeight * zoom_) {
            dialog = w;
          }
        }
        if (!dialog) tap("Down");
        // Stops early if the game has exited, and then gives nothing.
        return dialog.has_value() || !process_.running();
      },
      std::chrono::seconds(90), std::chrono::milliseconds(100));
  return dialog;
}

void GameSession::clickAt(int x, int y, int button) {
  const auto window = mainWindow();
  if (!window) throw std::runtime_error("the main window is not shown");
  // Turns game pixels into screen pixels: at zoom 3, x 10 lands 31 pixels in, the middle of the
  // scaled pixel.
  player_.click(window->bounds.x + x * zoom_ + zoom_ / 2, window->bounds.y + y * zoom_ + zoom_ / 2, button);
}

void GameSession::clickClose() {
  clickAt(layout::kCloseButton.x + layout::kCloseButton.w / 2, layout::kCloseButton.y + layout::kCloseButton.h / 2);
}

std::optional<int> GameSession::closeAndWait() {
  clickClose();
  // Gives nothing if the game is still running after kPatience.
  return process_.waitExit(kPatience);
}

std::optional<Image> Reduce(const Image& image, int factor) {
  // Each pixel must equal the top-left pixel of its factor-sized block, so only an image scaled up
  // exactly by `factor` reduces; 640 by 480 at factor 2 gives 320 by 240.
  if (factor < 1 || image.width % factor != 0 || image.height % factor != 0) return std::nullopt;
  Image reduced;
  reduced.width = image.width / factor;
  reduced.height = image.height / factor;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.at(x, y) != image.at(x - x % factor, y - y % factor)) return std::nullopt;
    }
  }
  for (int y = 0; y < reduced.height; ++y) {
    for (int x = 0; x < reduced.width; ++x) reduced.pixels.push_back(image.at(x * factor, y * factor));
  }
  return reduced;
}

ScoreLines ParseScoreFile(const std::string& text) {
  // Strips spaces, tabs and carriage returns from both ends.
  const auto trim = [](std::string s) {
    const auto first = s.find_first_not_of(" \t\r");
    const auto last = s.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
  };
  ScoreLines result;
  std::istringstream in(text);
  std::string line;
  bool header = false, stray = false;
  while (std::getline(in, line)) {
    line = trim(line);
    if (line.empty()) continue;
    // Any non-blank line before [HiScore] marks the file stray, but the header is still looked
    // for.
    if (!header) {
      header = line == "[HiScore]";
      stray = stray || !header;
      continue;
    }
    if (line.front() == '[' && line.back() == ']') {
      // A later section starts a new group, and key lines after it go there instead of into
      // entries.
      result.others.emplace_back(line.substr(1, line.size() - 2), KeyLines{});
      continue;
    }
    const auto equals = line.find('=');
    if (equals == std::string::npos) {
      stray = true;
      continue;
    }
    KeyLines& into = result.others.empty() ? result.entries : result.others.back().second;
    into.emplace_back(trim(line.substr(0, equals)), trim(line.substr(equals + 1)));
  }
  // A well-formed file has the header, no stray lines and exactly 12 entries: six name and score
  // pairs, as TableWithFirst builds them.
  result.wellFormed = header && !stray && result.entries.size() == 12;
  return result;
}

bool IsNumber(const std::string& text) {
  // Only ASCII digits count; empty text, a sign or a space is not a number.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Builds the entries in file order: name0, score0, name1, score1 and so on. The given pair comes
// first, followed by five FOO entries scoring 0.
std::vector<std::pair<std::string, std::string>> TableWithFirst(const std::string& name, const std::string& score) {
  std::vector<std::pair<std::string, std::string>> entries;
  for (int i = 0; i < 6; ++i) {
    entries.emplace_back("name" + std::to_string(i), i == 0 ? name : "FOO");
    entries.emplace_back("score" + std::to_string(i), i == 0 ? score : "0");
  }
  return entries;
}

}  // namespace e2e
