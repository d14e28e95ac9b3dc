#pragma once
// A scripted host for the rules: records every effect in order and can
// deliver nested ticks and keys at chosen pump points.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/host.h"

namespace gametest {

class FakeHost : public game::GameHost {
 public:
  std::vector<std::string> log;
  bool tableShown = false;
  bool tickEnabled = true;
  std::int64_t clock = 12345;  // the time of day handed to every reseed
  int endGames = 0;
  int pumps = 0;

  // Runs inside the Nth pump (counted from 1), as an event handler would.
  std::function<void(int pump)> onPump;
  // Runs at every board drawing, to check invariants.
  std::function<void()> onDraw;
  // Runs inside EndGame, as the modal name dialog's loop would.
  std::function<void()> onEndGame;

  void DrawBoard() override {
    log.push_back("draw");
    if (onDraw) onDraw();
  }
  void DrawPreviews(std::int32_t left, std::int32_t right) override {
    log.push_back("previews " + std::to_string(left) + " " + std::to_string(right));
  }
  void ShowCaption(std::int32_t score) override { caption = std::to_string(score); }
  void ShowReadyLabels() override {
    log.push_back("ready labels");
    tableShown = false;
  }
  void ShowPlayLabels() override { log.push_back("play labels"); }
  void ShowPause(bool paused) override { log.push_back(paused ? "pause shown" : "pause hidden"); }
  bool TableShown() const override { return tableShown; }
  void EndGame() override {
    log.push_back("end game");
    ++endGames;
    if (onEndGame) onEndGame();
    tableShown = true;
  }
  void SetTickEnabled(bool enabled) override {
    log.push_back(enabled ? "tick on" : "tick off");
    tickEnabled = enabled;
  }
  void LandCue(game::Lander block) override { log.push_back(block == game::Lander::BlockA ? "land A" : "land B"); }
  void ClearCue() override { log.push_back("clear"); }
  void RiseCue() override { log.push_back("rise"); }
  void Sleep(int milliseconds) override { log.push_back("sleep " + std::to_string(milliseconds)); }
  void PumpEvents() override {
    log.push_back("pump");
    ++pumps;
    if (onPump) onPump(pumps);
  }
  std::int64_t TimeOfDayMs() override { return clock; }

  std::string caption;

  // The entries that start with one of `kinds`, in order, so that a test
  // of one kind of effect is not tied to the others.
  std::vector<std::string> Only(std::initializer_list<std::string> kinds) const;
  void Clear() { log.clear(); }
};

}  // namespace gametest
