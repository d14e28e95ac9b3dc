/*
 * Keeps one held input and the time its next repeat falls due, and every call is given the current
 * time. A press puts the first repeat one delay away.
 */
#include "platform/auto_repeat.h"

#include <algorithm>

namespace platform {

void AutoRepeat::press(PadInput input, Clock::time_point now) {
  held_ = input;
  next_ = now + delay_;
}

void AutoRepeat::release(PadInput input) {
  if (held_ == input) held_.reset();
}

void AutoRepeat::releasePad(std::int32_t pad) {
  if (held_ && held_->pad == pad) held_.reset();
}

std::optional<PadInput> AutoRepeat::due(Clock::time_point now) {
  if (!held_ || now < next_) return std::nullopt;
  next_ += interval_;
  // For example, with a 50 ms interval, due at 100 and polled at 260, next_ becomes 150, which has
  // passed, so it is set to 310.
  if (next_ <= now) next_ = now + interval_;
  return held_;
}

int AutoRepeat::millisecondsUntilDue(Clock::time_point now) const {
  if (!held_) return -1;
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next_ - now).count();
  return static_cast<int>(std::max<decltype(wait)>(wait, 0));
}

}  // namespace platform
