// The sound the game makes, recorded through SDL's disk audio driver:
// raw signed 16-bit mono samples at 22050 Hz, in the order they are played.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/e2e/board_view.h"
#include "tests/e2e/game_session.h"
#include "tests/e2e/layout.h"
#include "tests/e2e/wait.h"

namespace e2e {
namespace {

constexpr std::size_t kWaveHeader = 44;

// The sample data of one of the game's recordings.
std::string WaveData(const char* file) {
  const std::string wave = ReadFile(std::filesystem::path(GLOOMTIDE_ASSET_DIR) / file);
  return wave.size() > kWaveHeader ? wave.substr(kWaveHeader) : std::string();
}

// Where `sound` starts in `output`, on a sample boundary, from `from` on.
std::optional<std::size_t> Find(const std::string& output, std::string_view sound, std::size_t from) {
  for (std::size_t at = output.find(sound, from); at != std::string::npos; at = output.find(sound, at + 1)) {
    if (at % 2 == 0) return at;
  }
  return std::nullopt;
}

TEST(Sound, TheStartSoundOpensTheOutputAndADropLands) {
  const std::string rise = WaveData("rise.wav");
  const std::string land = WaveData("land.wav");
  ASSERT_EQ(rise.size(), 38410u);
  ASSERT_GT(land.size(), 1000u);

  TempDir recording;
  const auto output = recording.path() / "sound.raw";
  XDisplay display({});
  GameSession::Options options;
  options.env = {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", output.string()}};
  GameSession game(display, options);
  ASSERT_TRUE(game.waitForMainWindow()) << game.errors();

  // The rise recording, whole, after nothing but silence.
  std::optional<std::size_t> start;
  ASSERT_TRUE(WaitFor([&] { return (start = Find(ReadFile(output), rise, 0)).has_value(); }))
      << "the start sound is not in the output";
  const std::string opening = ReadFile(output).substr(0, *start);
  EXPECT_TRUE(std::all_of(opening.begin(), opening.end(), [](char c) { return c == 0; }))
      << "something sounded before the start sound";

  // A dropped pair lands: the landing recording follows. The two blocks'
  // landings overlap 30 ms apart, so only the first stretch is alone. The
  // game lets the output go while it waits in Ready and opens it again for
  // play, and the disk driver then starts its file afresh: look from the
  // beginning (the start sound holds no stretch of the landing).
  game.tap("Return");
  ASSERT_TRUE(WaitFor([&] { return SideBySide(FallingPair(game.shot(), 0), 2 * layout::kCell); }));
  game.tap("Down");
  const std::string_view landing(land.data(), 1000);
  ASSERT_FALSE(Find(rise, landing, 0).has_value());
  EXPECT_TRUE(WaitFor([&] { return Find(ReadFile(output), landing, 0).has_value(); }))
      << "no landing sound after the drop";
  EXPECT_EQ(game.closeAndWait(), 0) << game.errors();
}

}  // namespace
}  // namespace e2e
