#pragma once
// The one event loop of the program: routes every event to its window by
// window id, delivers the ticks of the 100 ms timer, repaints windows when
// idle, and runs modal windows. Handlers may pump it again from inside.

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/tick_timer.h"

union SDL_Event;

namespace platform {

class Window;

// A device beside the windows that the loop serves: its events belong to no
// window, and it may need the loop awake at times of its own.
class LoopSource {
 public:
  virtual ~LoopSource() = default;
  // Called each time the loop wakes and at every pump, before the events.
  virtual void poll() = 0;
  // An event of no window; a source ignores those that are not its own.
  virtual void handle(const SDL_Event& event) = 0;
  // How long the loop may wait before poll() is needed again; -1 when the
  // source has no need to wake the loop at all.
  virtual int millisecondsUntilDue() const = 0;
};

class EventLoop {
 public:
  explicit EventLoop(std::chrono::milliseconds tickInterval = std::chrono::milliseconds(100));
  ~EventLoop();
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  // Waits for events (never spinning) and handles them until quit().
  void run();
  void quit() { quitting_ = true; }
  bool quitting() const { return quitting_; }

  // Handles every event already waiting, repaints what needs it, returns.
  void pumpPending();

  // Shows `dialog` and handles events until `finished()` holds (or quit()),
  // then hides it and gives the keyboard back to the window that had it.
  // Meanwhile other windows take no keys or clicks but still repaint, and
  // ticks go on.
  void runModal(Window& dialog, const std::function<bool()>& finished);
  Window* modal() const { return modal_; }

  // The timer starts switched off.
  void setTimerEnabled(bool enabled) { timer_.setEnabled(enabled); }
  TickTimer& timer() { return timer_; }
  std::function<void()> onTick;

  // The system asks the program to end (SDL_QUIT: a termination signal, a
  // session ending). Without a handler here, the main window takes it as a
  // close request.
  std::function<void()> onQuit;

  // Every window of the loop is shown enlarged by this whole factor (see
  // zoom.h), windows made later included. Starts at 1.
  int zoom() const { return zoom_; }
  void setZoom(int factor);

  // Windows sign themselves in and out; the first one is the main window.
  void attach(Window& window);
  void detach(Window& window);
  Window* mainWindow() const { return windows_.empty() ? nullptr : windows_.front(); }
  Window* find(std::uint32_t windowId) const;

  // Where the player's keys and buttons go when no window is named in them:
  // the modal window while there is one, else the main window.
  Window* inputWindow() const { return modal_ ? modal_ : mainWindow(); }

  // Sources sign themselves in and out.
  void addSource(LoopSource& source) { sources_.push_back(&source); }
  void removeSource(LoopSource& source);

  // Runs `job` once the main window's first frame is on screen (at the
  // loop's next turn when it already is), from the loop itself and never
  // from inside a handler: for work the start-up need not wait for, such as
  // bringing up devices. Jobs run once each, in the order given.
  void afterFirstFrame(std::function<void()> job) { afterFirstFrame_.push_back(std::move(job)); }

  void dispatch(const SDL_Event& event);

 private:
  void waitAndDispatch();
  void pollSources();
  int millisecondsToWait();
  void runAfterFirstFrame();
  void paintPending();
  bool allowedWhileModal(const SDL_Event& event, Window& target);
  Window* keyboardWindow() const;

  std::vector<Window*> windows_;
  std::vector<LoopSource*> sources_;
  std::vector<std::function<void()>> afterFirstFrame_;
  TickTimer timer_;
  Window* modal_ = nullptr;
  int zoom_ = 1;
  bool quitting_ = false;
};

}  // namespace platform
