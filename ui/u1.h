#pragma once
// The main window: it owns the game, draws it, plays its sounds, keeps the
// high-score table, and is the host the rules talk to.

#include <cstdint>
#include <optional>
#include <string>

#include "game/game.h"
#include "game/host.h"
#include "game/pause.h"
#include "platform/control.h"
#include "platform/controllers.h"
#include "platform/event_loop.h"
#include "platform/flat_button.h"
#include "platform/keys.h"
#include "platform/label.h"
#include "platform/surface.h"
#include "platform/window.h"
#include "scores/high_score_table.h"
#include "scores/score_file.h"
#include "sound/cues.h"
#include "sound/mixer.h"
#include "ui/frame.h"
#include "ui/sprites.h"

namespace ui {

class Tmainform final : public game::GameHost {
 public:
  // Builds the window and runs the creation sequence, reading the table
  // from `scoreFile`; throws with a clear message when a picture or a
  // recording cannot be read. The windows open at `zoomForThisRun` when
  // given, else at the player's saved zoom, else at the default for the
  // display.
  explicit Tmainform(platform::EventLoop& loop, scores::ScoreLocation scoreFile = scores::FindScoreLocation(),
                     std::optional<int> zoomForThisRun = std::nullopt);
  Tmainform(const Tmainform&) = delete;
  Tmainform& operator=(const Tmainform&) = delete;

  void SetNameDialog(scores::NameDialog& dialog) { Nameform = &dialog; }
  scores::HighScoreTable& Table() { return table; }
  // Shows the window; the audio output opens once its first frame is on
  // screen, so that the frame does not wait for the device.
  void Show();
  // Brings up the game controllers; the start-up runs it once the first
  // frame is on screen, so that it never delays the window.
  void StartControllers();

  // Paints the frame for a window of any size from this window's pieces.
  void PaintFrame(FrameView& frame) const { frame.PaintFrame(framePieces); }

  // A close request, from the close button or the desktop. It may arrive
  // inside an event pump in the middle of a clear: the game stops at once,
  // the pauses still to come are skipped, and the close sequence runs once
  // the event loop has unwound.
  void RequestClose();
  // The close sequence; returns the message of a failed save, if any.
  std::optional<std::string> FormClose();

  // The game itself, for tests and benchmarks that set up a position.
  game::Game& Game() { return game; }
  // What the window shows, for tests.
  // Hidden windows are not painted, so it is composed afresh here.
  const platform::Surface& Screen() {
    window.repaintNow({0, 0, window.width(), window.height()});
    return window.picture();
  }

  // GameHost
  void DrawBoard() override;
  void DrawPreviews(std::int32_t left, std::int32_t right) override;
  void ShowCaption(std::int32_t score) override;
  void ShowReadyLabels() override;
  void ShowPlayLabels() override;
  void ShowPause(bool paused) override;
  bool TableShown() const override;
  void EndGame() override;
  void SetTickEnabled(bool enabled) override;
  void LandCue(game::Lander block) override;
  void ClearCue() override;
  void RiseCue() override;
  void Sleep(int milliseconds) override;
  void PumpEvents() override;
  std::int64_t TimeOfDayMs() override;

 private:
  void BuildControls();
  void FormCreate();
  void Timer1Timer();
  void FormKeyDown(platform::Key key, bool repeat);
  void PadDown(platform::PadButton button);
  // The audio output is held only while a game is in play (and not paused).
  void TellMixerWhetherInPlay() { WaveMix1.SetInPlay(!game.Stopped && !game::IsPaused(game)); }
  void SpeedButton6Click() { RequestClose(); }
  void OpenZoomed(std::optional<int> saved);
  bool ZoomKey(platform::Key key, bool repeat);
  // Saves the table (taking in what other copies of the game saved) and
  // the window settings given; gives the message of a failed save. Notes
  // go to standard error.
  std::optional<std::string> SaveHighScores(const scores::WindowSettings& window);
  // Saves the table in the middle of the game: a failure is reported on
  // standard error and nothing else.
  void SaveNow();

  platform::EventLoop& loop;
  sound::Mixer WaveMix1;
  sound::Cues cues{WaveMix1};
  platform::Window window;
  platform::Controllers controllers{loop};

  // The controls, owned by the window, bottom to top.
  FrameView* Image1 = nullptr;
  platform::FlatButton* SpeedButton6 = nullptr;
  platform::Label* Label1 = nullptr;
  platform::Image* Image2 = nullptr;
  platform::Image* main = nullptr;
  platform::Label* Labelp = nullptr;
  platform::Image* next1 = nullptr;
  platform::Image* next2 = nullptr;
  platform::Image* Image3 = nullptr;
  platform::Label* labels = nullptr;
  platform::Label* Labelhn = nullptr;
  platform::Label* Labelhs = nullptr;
  platform::Label* Label2 = nullptr;
  platform::Image* deathbar = nullptr;

  FramePieces framePieces;
  SpriteStrips strips;
  platform::Surface bk;
  platform::Surface ura;
  platform::Surface deathbarura;

  game::Game game{*this};
  scores::HighScoreTable table;
  scores::ScoreLocation scoreLocation;
  std::optional<scores::HighScoreFile> iniFile;
  scores::NameDialog* Nameform = nullptr;
  bool closing = false;
  std::optional<int> zoomAsked;   // for this run only
  std::optional<int> zoomChosen;  // by the player in this run, and kept
};

}  // namespace ui
