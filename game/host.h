#pragma once
// Everything the rules need from outside the game model. The main window
// implements it for real; tests implement it with a scripted fake.

#include <cstdint>

namespace game {

enum class Lander { BlockA, BlockB };

class GameHost {
 public:
  virtual ~GameHost() = default;

  // Compose the well, the score text and the rise gauge from the game state
  // and put them on screen before returning.
  virtual void DrawBoard() = 0;
  // Show the two preview colours, left image and right image.
  virtual void DrawPreviews(std::int32_t left, std::int32_t right) = 0;
  // The main window's caption, which every tick sets to the score.
  virtual void ShowCaption(std::int32_t score) = 0;

  // The state labels: Ready shows "Press Enter" and hides the table and
  // "GAMEOVER"; play hides "Press Enter" and shows "0 Pts".
  virtual void ShowReadyLabels() = 0;
  virtual void ShowPlayLabels() = 0;
  // A paused game shows "PAUSE" where "Press Enter" stands in Ready; resuming
  // hides it again.
  virtual void ShowPause(bool paused) = 0;
  // Whether the high-score table is on show: it tells GameOver from Ready.
  virtual bool TableShown() const = 0;

  // Place the final score in the high-score table (asking for a name when it
  // earns one) and show the table. `Stopped` is already set.
  virtual void EndGame() = 0;
  // The tick timer, switched off around the empty-well game over.
  virtual void SetTickEnabled(bool enabled) = 0;

  virtual void LandCue(Lander block) = 0;
  virtual void ClearCue() = 0;
  virtual void RiseCue() = 0;

  // A plain pause that handles no events, and a pump that handles every
  // pending event (ticks and keys included) before it returns.
  virtual void Sleep(int milliseconds) = 0;
  virtual void PumpEvents() = 0;
  // The time of day in milliseconds, which reseeds the random source.
  virtual std::int64_t TimeOfDayMs() = 0;
};

}  // namespace game
