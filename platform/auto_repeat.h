#pragma once
// The repeat of a held controller button, as a keyboard repeats a held key:
// the button pressed last repeats, first after a delay and then at a steady
// interval, until it is let go or another press takes over. A loop that
// comes late gets one repeat, not a burst. It keeps no clock of its own:
// every call is given the time, so the schedule can be checked exactly.

#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/keys.h"

namespace platform {

// A button of one controller, by the controller's instance id.
struct PadInput {
  std::int32_t pad = 0;
  PadButton button = PadButton::South;
  friend bool operator==(const PadInput&, const PadInput&) = default;
};

class AutoRepeat {
 public:
  using Clock = std::chrono::steady_clock;

  AutoRepeat(std::chrono::milliseconds delay, std::chrono::milliseconds interval)
      : delay_(delay), interval_(interval) {}

  // `input` was pressed at `now`: from now on it is the one that repeats.
  void press(PadInput input, Clock::time_point now);
  // Stops the repeat when `input` is the one repeating.
  void release(PadInput input);
  // Stops the repeat when a button of `pad` is the one repeating.
  void releasePad(std::int32_t pad);

  // The input to repeat when a repeat is due by `now`; the next one is then
  // due an interval later, or an interval from `now` when that has passed.
  std::optional<PadInput> due(Clock::time_point now);
  // How long until the next repeat is due (0 when it is); -1 when nothing
  // repeats, so a waiting loop need not wake for it.
  int millisecondsUntilDue(Clock::time_point now) const;
  std::optional<PadInput> repeating() const { return held_; }

 private:
  std::chrono::milliseconds delay_;
  std::chrono::milliseconds interval_;
  std::optional<PadInput> held_;
  Clock::time_point next_{};
};

}  // namespace platform
