// Speed of one board redraw on the real main window: composing the well off
// screen, copying it to the board view, putting it on screen, and the gauge;
// and of putting a whole window's picture on screen at 1x, 2x and 3x zoom.
// The video driver comes from the environment (SDL_VIDEODRIVER=dummy for a
// headless run, or a real X display through DISPLAY).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>

#include "game/game.h"
#include "platform/control.h"
#include "platform/event_loop.h"
#include "platform/video.h"
#include "platform/window.h"
#include "ui/board_renderer.h"
#include "ui/sprites.h"
#include "ui/u1.h"

namespace {

// Every cell of the well taken: the four colours and garbage in a pattern
// that never repeats along a row, so every sprite of the strip is drawn.
// Another `shift` changes every cell: a board that goes to the screen whole.
void FillWell(game::Game& game, int shift = 0) {
  for (int row = 0; row < game::WellRows; ++row) {
    for (int column = 0; column < game::WellColumns; ++column) {
      const int pick = (column + 2 * row + shift) % 5;
      game.board.set(column, row, pick == 4 ? game::CellGarbage : pick);
    }
  }
  // Both blocks off the cell grid, so their transfers are unaligned.
  game.BlockA = {48, 37, 1, true};
  game.BlockB = {48, 21, 3, true};
  game.Score = 123456;
  game.RisePeriod = 13;
  game.RiseCounter = 7;
}

// An empty well but for the falling pair.
void EmptyWell(game::Game& game) {
  for (int row = 0; row < game::WellRows; ++row) {
    for (int column = 0; column < game::WellColumns; ++column) game.board.set(column, row, game::CellEmpty);
  }
  game.BlockA = {48, 37, 1, true};
  game.BlockB = {48, 21, 3, true};
}

// DrawBoard with a full well that changes in every cell from one redraw to
// the next, so that the whole board goes to the screen each time.
void RedrawWholeWell(benchmark::State& state, ui::Tmainform& form) {
  int shift = 0;
  for (auto _ : state) {
    FillWell(form.Game(), shift ^= 1);
    form.DrawBoard();
  }
}

// As every tick of play draws it: no label over the well.
void DrawBoardPlaying(benchmark::State& state, ui::Tmainform& form) {
  form.ShowPlayLabels();
  RedrawWholeWell(state, form);
}

// The common tick: the pair one pixel lower in a well that is otherwise the
// same, so only the rows it crossed go to the screen.
void DrawBoardPairFalls(benchmark::State& state, ui::Tmainform& form) {
  form.ShowPlayLabels();
  game::Game& game = form.Game();
  EmptyWell(game);
  for (auto _ : state) {
    game.BlockA.Y = game.BlockA.Y >= 150 ? 37 : game.BlockA.Y + 1;
    game.BlockB.Y = game.BlockA.Y - 16;
    form.DrawBoard();
  }
}

// "Press Enter" lies over the well, so each redraw also draws its text.
void DrawBoardReady(benchmark::State& state, ui::Tmainform& form) {
  form.ShowReadyLabels();
  RedrawWholeWell(state, form);
  form.ShowPlayLabels();
}

// The table and "GAMEOVER" lie over the well: the most text to redraw.
void DrawBoardGameOver(benchmark::State& state, ui::Tmainform& form) {
  form.EndGame();
  RedrawWholeWell(state, form);
  form.ShowReadyLabels();
  form.ShowPlayLabels();
}

// The off-screen composition alone, on the game's own strips and backdrop
// rebuilt here, to split the cost of DrawBoard into composing and showing.
struct Pictures {
  ui::SpriteStrips strips;
  platform::Surface bk;
  platform::Surface ura{96, 208};
  platform::Surface gauge{ui::GaugeWidth(13), ui::GaugeHeight};
};

void ComposeBoardOnly(benchmark::State& state, ui::Tmainform& form, Pictures& pictures) {
  FillWell(form.Game());
  for (auto _ : state) {
    ui::ComposeBoard(form.Game(), pictures.strips, pictures.bk, pictures.ura);
    benchmark::DoNotOptimize(pictures.ura.pixels().data());
  }
}

void ComposeGaugeOnly(benchmark::State& state, ui::Tmainform& form, Pictures& pictures) {
  FillWell(form.Game());
  for (auto _ : state) {
    ui::ComposeGauge(form.Game().RisePeriod, form.Game().RiseCounter, pictures.gauge);
    benchmark::DoNotOptimize(pictures.gauge.pixels().data());
  }
}

// One sprite drawn with its mask, unaligned: the unit of the composition.
void DrawOneSprite(benchmark::State& state, Pictures& pictures) {
  for (auto _ : state) {
    ui::DrawSprite(pictures.ura, 37, 53, 2, pictures.strips);
    benchmark::DoNotOptimize(pictures.ura.pixels().data());
  }
}

// A whole changed frame of a window the main window's size put on screen at
// a zoom. "Present" is the game's own cost: the enlarging copy, or what is
// sent to an X server that enlarges; the display catches up between
// iterations, untimed, so that a server falling behind does not slow the
// next one. "PresentAndWait" also waits for the display to draw it.
void PresentFullFrame(benchmark::State& state, platform::EventLoop& loop, platform::Window& window, int zoom,
                      bool wait) {
  window.setZoom(zoom);
  loop.pumpPending();
  window.waitForDisplay();
  const platform::Rect whole{0, 0, window.width(), window.height()};
  for (auto _ : state) {
    window.present(whole);
    if (wait) {
      window.waitForDisplay();
    } else {
      state.PauseTiming();
      window.waitForDisplay();
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations() * whole.w * whole.h);
  window.setZoom(1);
  loop.pumpPending();
}

int Run(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  platform::Video video;
  platform::EventLoop loop;
  ui::Tmainform form(loop);
  // Shown, so that every redraw really reaches the window's surface.
  form.Show();
  loop.pumpPending();
  // No ticks: the game must stay exactly as each benchmark sets it up.
  form.SetTickEnabled(false);
  loop.pumpPending();

  // Same content as the window's own: a plain copy of the backdrop is what
  // ComposeBoard starts from, and the strip pictures only matter by size.
  Pictures pictures;
  pictures.bk = platform::Surface(96, 208, {20, 20, 40});
  pictures.strips.komasrc = platform::Surface(6 * ui::SpriteSize, ui::SpriteSize, {200, 60, 60});
  for (int x = 0; x < 6 * ui::SpriteSize; x += 3) pictures.strips.komasrc.setPixel(x, x % 16, ui::KeyColour);
  ui::BuildSpriteMasks(pictures.strips);

  benchmark::RegisterBenchmark("DrawBoard/FullWell/Playing", [&](benchmark::State& s) { DrawBoardPlaying(s, form); });
  benchmark::RegisterBenchmark("DrawBoard/EmptyWell/PairFalls",
                               [&](benchmark::State& s) { DrawBoardPairFalls(s, form); });
  benchmark::RegisterBenchmark("DrawBoard/FullWell/PressEnterShown",
                               [&](benchmark::State& s) { DrawBoardReady(s, form); });
  benchmark::RegisterBenchmark("DrawBoard/FullWell/TableShown",
                               [&](benchmark::State& s) { DrawBoardGameOver(s, form); });
  benchmark::RegisterBenchmark("ComposeBoard/FullWell",
                               [&](benchmark::State& s) { ComposeBoardOnly(s, form, pictures); });
  benchmark::RegisterBenchmark("ComposeGauge", [&](benchmark::State& s) { ComposeGaugeOnly(s, form, pictures); });
  benchmark::RegisterBenchmark("DrawSprite/Unaligned", [&](benchmark::State& s) { DrawOneSprite(s, pictures); });

  // A picture whose every pixel differs from its neighbours in a window of
  // the main window's size, shown beside the game's.
  platform::Window frame(loop, 120, 267);
  platform::Image& picture = frame.add<platform::Image>(platform::Rect{0, 0, 120, 267});
  for (int y = 0; y < 267; ++y) {
    for (int x = 0; x < 120; ++x) {
      picture.picture().setPixel(x, y, {static_cast<std::uint8_t>(x * 2), static_cast<std::uint8_t>(y), 99});
    }
  }
  frame.show();
  loop.pumpPending();
  for (const bool wait : {false, true}) {
    for (const int zoom : {1, 2, 3}) {
      const std::string name =
          std::string(wait ? "PresentAndWait" : "Present") + "/FullFrame/" + std::to_string(zoom) + "x";
      benchmark::RegisterBenchmark(
          name.c_str(), [&, zoom, wait](benchmark::State& s) { PresentFullFrame(s, loop, frame, zoom, wait); });
    }
  }

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "draw_bench: %s\n", error.what());
    return 1;
  }
}
