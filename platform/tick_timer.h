#pragma once
// A repeating timer with desktop-timer manners: at most one tick waits in
// the event queue, so a busy or paused program gets one late tick rather
// than a burst of them.

#include <atomic>
#include <chrono>
#include <cstdint>

namespace platform {

class TickTimer {
 public:
  // `eventType` is the registered SDL event type that carries a tick.
  TickTimer(std::uint32_t eventType, std::chrono::milliseconds interval);
  ~TickTimer();
  TickTimer(const TickTimer&) = delete;
  TickTimer& operator=(const TickTimer&) = delete;

  void setEnabled(bool enabled);
  bool enabled() const { return enabled_; }

  // What the system timer does every interval (on its own thread): queue a
  // tick, unless the timer is off or a tick is already waiting. Returns
  // whether a tick was queued.
  bool fire();
  // The waiting tick has been taken off the queue; the next may be queued.
  void delivered() { pending_ = false; }

  std::uint32_t eventType() const { return eventType_; }

 private:
  static std::uint32_t OnTimer(std::uint32_t interval, void* self);

  std::uint32_t eventType_;
  std::chrono::milliseconds interval_;
  int timerId_ = 0;
  std::atomic<bool> enabled_{false};
  std::atomic<bool> pending_{false};
};

}  // namespace platform
