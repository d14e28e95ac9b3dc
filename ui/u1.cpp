/*
 * Runs the main window. It builds the controls, wires keyboard, controller, close and tick events
 * to the game, and draws the board, gauge, previews and labels the game asks for. Construction
 * loads pictures and builds controls, then FormCreate starts a new game and loads the high-score
 * file. Once closing is set by RequestClose or FormClose, the event handlers and the timer, sound,
 * sleep and pump callbacks return early. That way the shutdown in FormClose, which saves the
 * table, runs undisturbed.
 */
#include "ui/u1.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <utility>

#include "assets/assets.h"
#include "game/pause.h"
#include "game/tick.h"
#include "platform/icon.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/zoom.h"
#include "ui/board_renderer.h"
#include "ui/main_layout.h"
#include "ui/pictures.h"
#include "ui/player_input.h"

namespace ui {

using platform::Rect;
using platform::Surface;

namespace {

constexpr int ClosePauseMs = 120;
constexpr const char* PressEnterText = "Press Enter";
constexpr const char* PauseText = "PAUSE";

// Copies a freshly composed picture into `image` and puts on screen only
// what changed: most ticks move one pair by a row and leave the rest.
void ShowChanges(platform::Image& image, const Surface& composed) {
  // Only the bounding area that differs is copied and repainted; when nothing changed there is no
  // repaint at all.
  const Rect changed = platform::ChangedArea(image.picture(), composed);
  if (IsEmpty(changed)) return;
  image.picture().transfer(changed.x, changed.y, composed, changed);
  image.repaintNow(changed);
}

platform::LabelStyle TextStyle(platform::Align align) {
  platform::LabelStyle style;
  style.font = platform::Font::Open({platform::Weight::Bold, layout::LabelHeight});
  style.align = align;
  return style;
}

}  // namespace

Tmainform::Tmainform(platform::EventLoop& loop, scores::ScoreLocation scoreFile, std::optional<int> zoomForThisRun)
    : loop(loop),
      WaveMix1({.activated = true, .channels = sound::kCueChannels}),
      window(loop, layout::WindowWidth, layout::WindowHeight),
      framePieces(FramePieces::Embedded()),
      bk(Picture("bk")),
      ura(layout::Board.w, layout::Board.h),
      scoreLocation(std::move(scoreFile)),
      zoomAsked(zoomForThisRun) {
  // Loaded before FormCreate, which builds the sprite masks from it.
  strips.komasrc = Picture("komasrc");
  window.setIcon(platform::ReadIcon(assets::Find("MAINICON")));
  BuildControls();
  FormCreate();
}

void Tmainform::BuildControls() {
  Image1 = &window.add<FrameView>(layout::Image1);
  SpeedButton6 = &window.add<platform::FlatButton>(layout::SpeedButton6, Picture("SpeedButton6"));
  SpeedButton6->onClick = [this] { SpeedButton6Click(); };

  auto title = TextStyle(platform::Align::Left);
  title.centreVertically = true;
  Label1 = &window.add<platform::Label>(layout::Label1, title, "Gloomtide");
  // Dragging the title, and only the title, with the left button moves the window.
  window.setDragArea(layout::Label1);

  Image2 = &window.add<platform::Image>(layout::Image2, Picture("Image2"));
  main = &window.add<platform::Image>(layout::Board);

  auto score = TextStyle(platform::Align::Right);
  score.widthFollowsText = true;
  Labelp = &window.add<platform::Label>(layout::Labelp, score, ScoreLabelText(0));
  next1 = &window.add<platform::Image>(layout::Next1);
  next2 = &window.add<platform::Image>(layout::Next2);
  Image3 = &window.add<platform::Image>(layout::Image3, Picture("Image3"));
  Image3->setSeeThrough(KeyColour);

  labels = &window.add<platform::Label>(layout::PressEnter, TextStyle(platform::Align::Centre), PressEnterText);
  Labelhn = &window.add<platform::Label>(layout::Labelhn, TextStyle(platform::Align::Left));
  Labelhs = &window.add<platform::Label>(layout::Labelhs, TextStyle(platform::Align::Right));
  Label2 = &window.add<platform::Label>(layout::Label2, TextStyle(platform::Align::Centre), "GAMEOVER");
  // The high-score columns and GAMEOVER stay hidden until EndGame.
  for (platform::Label* hidden : {Labelhn, Labelhs, Label2}) hidden->setVisible(false);
  deathbar = &window.add<platform::Image>(layout::Deathbar);

  window.onKeyDown = [this](platform::Key key, bool repeat) {
    // Plus and Minus are taken by the zoom and never reach the game.
    if (!ZoomKey(key, repeat)) FormKeyDown(key, repeat);
  };
  window.onPadDown = [this](platform::PadButton button, bool) { PadDown(button); };
  // Controller repeat uses PadButtonRepeats, so only the sideways buttons repeat.
  controllers.repeats = PadButtonRepeats;
  window.onCloseRequest = [this] { RequestClose(); };
  loop.onTick = [this] { Timer1Timer(); };
}

void Tmainform::FormCreate() {
  PaintFrame(*Image1);
  cues.OpenWaves();
  cues.StartCue();
  // The composing surface and the shown gauge picture get the same size from RisePeriod, so
  // ShowChanges compares surfaces of equal size.
  deathbarura = Surface(GaugeWidth(game.RisePeriod), GaugeHeight);
  deathbar->setPicture(Surface(GaugeWidth(game.RisePeriod), GaugeHeight));
  game.SearchQueue.clear();
  game.Stopped = true;
  BuildSpriteMasks(strips);
  game::NewGame(game);

  iniFile.emplace(scoreLocation);
  scores::WindowSettings saved;
  const std::string problem = iniFile->LoadHighScores(table, saved);
  // A load problem is only reported; start-up goes on with whatever the table holds.
  if (!problem.empty()) std::fprintf(stderr, "gloomtide: %s\n", problem.c_str());
  OpenZoomed(saved.Scale);
  // The tick starts last, after the game and the table are ready.
  loop.setTimerEnabled(true);
}

void Tmainform::OpenZoomed(std::optional<int> saved) {
  const Rect usable = window.usableArea();
  const int largest = platform::LargestZoom(window.width(), window.height(), usable);
  // The opening zoom is chosen from the zoom requested for this run, the saved one, the largest
  // that fits the usable area and a default for its height.
  loop.setZoom(platform::OpeningZoom(zoomAsked, saved, largest, platform::DefaultZoom(window.height(), usable.h)));
}

// "+" and "-" zoom the windows in every state of the game, which never sees
// them. Held down they step once: each step resizes the windows.
bool Tmainform::ZoomKey(platform::Key key, bool repeat) {
  if (key != platform::Key::Plus && key != platform::Key::Minus) return false;
  // The key is still consumed while closing or repeating, so it never reaches the game.
  if (closing || repeat) return true;
  const int step = key == platform::Key::Plus ? 1 : -1;
  const int largest = platform::LargestZoom(window.width(), window.height(), window.usableArea());
  const int next = loop.zoom() + step;
  // Growing stops at the largest fitting zoom, but shrinking is allowed from above it: at zoom 5
  // with a largest of 3, Minus gives 4.
  if (next < platform::kMinZoom || (step > 0 && next > largest)) return true;
  loop.setZoom(next);
  // Remembered so that FormClose saves it as the window scale.
  zoomChosen = next;
  return true;
}

void Tmainform::StartControllers() {
  if (const auto problem = controllers.start()) std::fprintf(stderr, "gloomtide: %s\n", problem->c_str());
}

void Tmainform::Show() {
  window.show();
  // Audio output starts only once the first frame has been shown.
  loop.afterFirstFrame([this] {
    WaveMix1.StartOutput();
    // Every picture and recording has been decoded by now.
    assets::ReleasePages();
  });
}

void Tmainform::Timer1Timer() {
  if (closing) return;
  game::PausableTick(game);
  TellMixerWhetherInPlay();
}

void Tmainform::FormKeyDown(platform::Key key, bool repeat) {
  if (closing) return;
  Perform(game, KeyCommand(key, repeat));
  TellMixerWhetherInPlay();
}

void Tmainform::PadDown(platform::PadButton button) {
  if (closing) return;
  Perform(game, PadCommand(button));
  TellMixerWhetherInPlay();
}

void Tmainform::RequestClose() {
  // A second request is ignored. The loop is told to quit, and saving is left to FormClose.
  if (closing) return;
  closing = true;
  game.Stopped = true;
  loop.setTimerEnabled(false);
  loop.quit();
}

std::optional<std::string> Tmainform::FormClose() {
  // closing is set before pumping, so events handled by pumpPending return early instead of
  // driving the game.
  closing = true;
  game.Stopped = true;
  loop.setTimerEnabled(false);
  loop.pumpPending();
  loop.setTimerEnabled(false);
  loop.pumpPending();
  platform::SleepMs(ClosePauseMs);

  // Saves with the zoom chosen by Plus or Minus this run, if any. If saving failed, its message is
  // returned to the caller.
  std::optional<std::string> failure = SaveHighScores({zoomChosen});
  // With iniFile gone, later SaveHighScores calls write nothing and return nothing.
  iniFile.reset();
  cues.FreeWaves();
  game.SearchQueue = {};
  return failure;
}

std::optional<std::string> Tmainform::SaveHighScores(const scores::WindowSettings& window) {
  if (!iniFile) return std::nullopt;
  const scores::SaveResult saved = iniFile->SaveHighScores(table, window);
  // A failed save returns its message; a successful save that still has a message only prints it.
  if (!saved.Saved) return saved.Message;
  if (!saved.Message.empty()) std::fprintf(stderr, "gloomtide: %s\n", saved.Message.c_str());
  return std::nullopt;
}

void Tmainform::SaveNow() {
  // The game goes on; the close sequence tries again and reports as ever.
  if (const auto failure = SaveHighScores({})) std::fprintf(stderr, "gloomtide: %s\n", failure->c_str());
}

void Tmainform::DrawBoard() {
  ComposeBoard(game, strips, bk, ura);
  ShowChanges(*main, ura);
  Labelp->setText(ScoreLabelText(game.Score));
  ComposeGauge(game.RisePeriod, game.RiseCounter, deathbarura);
  ShowChanges(*deathbar, deathbarura);
}

void Tmainform::DrawPreviews(std::int32_t left, std::int32_t right) {
  // These are plain copies, so key-colour pixels in the previews come out black.
  CopySprite(next1->picture(), left, strips);
  CopySprite(next2->picture(), right, strips);
  next1->repaintNow();
  next2->repaintNow();
}

// The caption shows the score as a bare number.
void Tmainform::ShowCaption(std::int32_t score) { window.setCaption(std::to_string(score)); }

void Tmainform::ShowReadyLabels() {
  for (platform::Label* hidden : {Labelhs, Labelhn, Label2}) hidden->setVisible(false);
  labels->setVisible(true);
}

void Tmainform::ShowPlayLabels() {
  labels->setVisible(false);
  Labelp->setText(ScoreLabelText(0));
}

void Tmainform::ShowPause(bool paused) {
  // The pause borrows the "Press Enter" label, which play keeps hidden.
  labels->setText(paused ? PauseText : PressEnterText);
  labels->setVisible(paused);
}

// The score column's visibility stands for the whole table: EndGame shows it and ShowReadyLabels
// hides it.
bool Tmainform::TableShown() const { return Labelhs->visible(); }

void Tmainform::EndGame() {
  // A confirmed score goes to disk at once, not only at the close: a crash,
  // a kill or a lost display must not take it away.
  if (Nameform && scores::RecordHighScore(table, game.Score, *Nameform)) SaveNow();
  // The table is shown whether or not this score entered it; without a Nameform nothing is
  // recorded.
  const scores::TableColumns columns = scores::FormatTable(table);
  Labelhs->setText(columns.Scores);
  Labelhn->setText(columns.Names);
  for (platform::Label* shown : {Labelhs, Labelhn, Label2}) shown->setVisible(true);
  labels->setVisible(false);
}

void Tmainform::SetTickEnabled(bool enabled) {
  // Once closing has started, the game cannot turn the tick back on.
  if (!closing) loop.setTimerEnabled(enabled);
}

void Tmainform::LandCue(game::Lander block) {
  if (!closing) cues.LandCue(block);
}

void Tmainform::ClearCue() {
  if (!closing) cues.ClearCue();
}

void Tmainform::RiseCue() {
  if (!closing) cues.RiseCue();
}

void Tmainform::Sleep(int milliseconds) {
  if (!closing) platform::SleepMs(milliseconds);
}

void Tmainform::PumpEvents() {
  if (!closing) loop.pumpPending();
}

std::int64_t Tmainform::TimeOfDayMs() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  // Milliseconds since local midnight: at 01:02:03.456, ((1*60+2)*60+3)*1000+456 gives 3723456.
  return ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000LL + millis;
}

}  // namespace ui
