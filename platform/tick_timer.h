#pragma once
// A repeating timer with desktop-timer manners: at most one tick waits in
// the event queue, so a busy or paused program gets one late tick rather
// than a burst of them. It has no thread of its own: the event loop waits
// until the next tick is due and then queues it, so an idle game costs
// nothing between ticks.

#include <atomic>
#include <chrono>
#include <cstdint>

namespace platform {

class TickTimer {
 public:
  using Clock = std::chrono::steady_clock;

  // `eventType` is the registered SDL event type that carries a tick.
  TickTimer(std::uint32_t eventType, std::chrono::milliseconds interval);
  TickTimer(const TickTimer&) = delete;
  TickTimer& operator=(const TickTimer&) = delete;

  // Switching on starts a full interval from now.
  void setEnabled(bool enabled);
  bool enabled() const { return enabled_; }

  // Queues a tick, unless the timer is off or a tick is already waiting.
  // Returns whether a tick was queued.
  bool fire();
  // Queues a tick when one is due; the next is due an interval after this.
  void fireIfDue(Clock::time_point now = Clock::now());
  // How long the event loop may wait before the next tick is due; -1 when
  // the timer is off.
  int millisecondsUntilDue(Clock::time_point now = Clock::now()) const;
  // The waiting tick has been taken off the queue; the next may be queued.
  void delivered() { pending_ = false; }

  std::uint32_t eventType() const { return eventType_; }

 private:
  std::uint32_t eventType_;
  std::chrono::milliseconds interval_;
  Clock::time_point due_{};
  bool enabled_ = false;
  std::atomic<bool> pending_{false};
};

}  // namespace platform
