// Speed of the rules with a host that does nothing: one tick of play, a
// five-link chain, and whole games with the pauses faked.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "game/falling_pair.h"
#include "game/resolution.h"
#include "game/tick.h"
#include "input/keys.h"
#include "tests/support/silent_host.h"

namespace {

using testsupport::SilentHost;

// A tick of a pair in mid-air over a half-full well: the common case.
void BM_TickWithoutClears(benchmark::State& state) {
  SilentHost host;
  game::Game game(host);
  game::NewGame(game);
  game::StartPlay(game);
  for (auto _ : state) {
    game.BlockA = {48, 0, 1, true};
    game.BlockB = {32, 0, 2, true};
    game::Timer1Timer(game);
    benchmark::DoNotOptimize(game.BlockA.Y);
  }
}
BENCHMARK(BM_TickWithoutClears);

// Finds, from a fixed seed, a settled well where a landing clears a group
// and then sets off exactly five chain links.
game::Board FiveLinkWell() {
  SilentHost host;
  game::Game game(host);
  std::uint32_t dice = 7;
  auto roll = [&dice](std::uint32_t n) {
    dice = dice * 1664525u + 1013904223u;
    return static_cast<std::int32_t>((dice >> 16) % n);
  };
  for (;;) {
    for (int column = 0; column < 6; ++column) {
      const int height = 3 + roll(8);
      for (int row = 0; row < 13; ++row) game.board.set(column, row, row >= 13 - height ? roll(4) : game::CellEmpty);
    }
    const game::Board start = game.board;
    game.BlockA = {0, 192, game.board.code(0, 12), false};
    game.BlockB = {16, 192, game.board.code(1, 12), false};
    game.ChainCount = 0;
    game::ResolvePair(game);
    if (game.ChainCount == 6) return start;
    game.board = start;
  }
}

void BM_ResolveFiveLinkChain(benchmark::State& state) {
  SilentHost host;
  game::Game game(host);
  const game::Board well = FiveLinkWell();
  for (auto _ : state) {
    game.board = well;
    game.BlockA = {0, 192, well.code(0, 12), false};
    game.BlockB = {16, 192, well.code(1, 12), false};
    game::ResolvePair(game);
    benchmark::DoNotOptimize(game.Score);
  }
}
BENCHMARK(BM_ResolveFiveLinkChain);

// Whole games: a tick, and now and then a key, until the game ends.
void BM_HeadlessGames(benchmark::State& state) {
  SilentHost host;
  game::Game game(host);
  game::NewGame(game);
  std::uint32_t dice = 1;
  std::int64_t ticks = 0;
  for (auto _ : state) {
    if (game.Stopped) input::FormKeyDown(game, input::KeyEnter);
    dice = dice * 1664525u + 1013904223u;
    const int key = static_cast<int>(dice >> 29);
    if (key < 4) input::FormKeyDown(game, input::KeyLeft + key);
    game::Timer1Timer(game);
    ++ticks;
  }
  state.counters["ticks_per_second"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessGames);

}  // namespace

BENCHMARK_MAIN();
