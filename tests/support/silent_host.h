#pragma once
// A host that shows and plays nothing, for headless runs of the rules.

#include <cstdint>

#include "game/host.h"

namespace testsupport {

class SilentHost : public game::GameHost {
 public:
  void DrawBoard() override {}
  void DrawPreviews(std::int32_t, std::int32_t) override {}
  void ShowCaption(std::int32_t) override {}
  void ShowReadyLabels() override { tableShown = false; }
  void ShowPlayLabels() override {}
  void ShowPause(bool) override {}
  bool TableShown() const override { return tableShown; }
  void EndGame() override { tableShown = true; }
  void SetTickEnabled(bool) override {}
  void LandCue(game::Lander) override {}
  void ClearCue() override {}
  void RiseCue() override {}
  void Sleep(int) override {}
  void PumpEvents() override {}
  // A clock that moves on at every reseed, so successive pairs differ.
  std::int64_t TimeOfDayMs() override { return ++clock; }

  bool tableShown = false;
  std::int64_t clock = 0;
};

}  // namespace testsupport
