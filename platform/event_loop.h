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
  bool timerEnabled() const { return timer_.enabled(); }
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

  void dispatch(const SDL_Event& event);

 private:
  void waitAndDispatch();
  void paintPending();
  bool allowedWhileModal(const SDL_Event& event, Window& target);
  Window* keyboardWindow() const;

  std::vector<Window*> windows_;
  TickTimer timer_;
  Window* modal_ = nullptr;
  int zoom_ = 1;
  bool quitting_ = false;
};

}  // namespace platform
