#include "platform/tick_timer.h"

#include <SDL.h>

namespace platform {

TickTimer::TickTimer(std::uint32_t eventType, std::chrono::milliseconds interval)
    : eventType_(eventType), interval_(interval) {}

TickTimer::~TickTimer() { setEnabled(false); }

void TickTimer::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled) {
    timerId_ = SDL_AddTimer(static_cast<Uint32>(interval_.count()), &TickTimer::OnTimer, this);
  } else if (timerId_ != 0) {
    SDL_RemoveTimer(timerId_);
    timerId_ = 0;
  }
}

std::uint32_t TickTimer::OnTimer(std::uint32_t interval, void* self) {
  static_cast<TickTimer*>(self)->fire();
  return interval;  // the next tick counts from now, so late ticks never pile up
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

}  // namespace platform
