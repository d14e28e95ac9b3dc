/*
 * Posts an SDL event of eventType_ each time the interval passes. The caller passes the current
 * time to fireIfDue and can sleep for millisecondsUntilDue. fire posts only when pending_ was
 * clear, then sets it, and clears it again if the push fails.
 */
#include "platform/tick_timer.h"

#include <SDL.h>

#include <algorithm>

namespace platform {

TickTimer::TickTimer(std::uint32_t eventType, std::chrono::milliseconds interval)
    : eventType_(eventType), interval_(interval) {}

void TickTimer::setEnabled(bool enabled) {
  // Enabling restarts the count from now; enabling an already running timer keeps its due time.
  if (enabled && !enabled_) due_ = Clock::now() + interval_;
  enabled_ = enabled;
}

bool TickTimer::fire() {
  if (!enabled_ || pending_.exchange(true)) return false;
  SDL_Event event{};
  event.type = eventType_;
  if (SDL_PushEvent(&event) != 1) {
    pending_ = false;
    return false;
  }
  return true;
}

void TickTimer::fireIfDue(Clock::time_point now) {
  if (!enabled_ || now < due_) return;
  // The next tick counts from now, so late ticks never pile up.
  due_ = now + interval_;
  fire();
}

int TickTimer::millisecondsUntilDue(Clock::time_point now) const {
  if (!enabled_) return -1;
  // Rounding up means that 0.4 ms left waits 1 ms rather than waking early. An overdue timer
  // returns 0.
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due_ - now).count();
  return static_cast<int>(std::max<decltype(wait)>(wait, 0));
}

}  // namespace platform
