#pragma once
// Game controllers through SDL's game-controller API. Every pad, plugged in
// before the start or while the program runs, drives the window that takes
// the player's input (the modal one, else the main one), as the keyboard
// does; held buttons that the owner marks repeat like held keys.
//
// SDL reads controllers only when asked. Left to itself it asks every
// millisecond inside its event wait for as long as any joystick is plugged
// in; here the loop asks instead: at each of its wakes while no pad is open
// (which is when new pads are found, at no cost of extra wakes), and every
// 16 ms while one is.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/auto_repeat.h"
#include "platform/event_loop.h"
#include "platform/keys.h"

struct _SDL_GameController;

namespace platform {

class Controllers final : public LoopSource {
 public:
  using Clock = AutoRepeat::Clock;

  // The first repeat of a held button and the ones after, as a keyboard's.
  static constexpr std::chrono::milliseconds kRepeatDelay{250};
  static constexpr std::chrono::milliseconds kRepeatInterval{50};
  // How often open pads are read.
  static constexpr int kReadIntervalMs = 16;

  // Signs in with the loop; nothing more happens until start().
  explicit Controllers(EventLoop& loop);
  ~Controllers() override;
  Controllers(const Controllers&) = delete;
  Controllers& operator=(const Controllers&) = delete;

  // Brings up SDL's game-controller support. Gives a message when that
  // fails; the program then simply goes on without controllers.
  std::optional<std::string> start();
  bool started() const { return started_; }
  // How many pads are open now.
  int count() const { return static_cast<int>(pads_.size()); }

  // Which held buttons repeat; none unless set.
  std::function<bool(PadButton)> repeats;
  // The time the repeats keep to; tests drive it by hand.
  std::function<Clock::time_point()> clock = [] { return Clock::now(); };

  // LoopSource
  void poll() override;
  void handle(const SDL_Event& event) override;
  int millisecondsUntilDue() const override;

 private:
  struct Pad {
    _SDL_GameController* handle = nullptr;
    std::set<PadButton> held;
  };

  Pad* attached(std::int32_t pad);
  void open(int deviceIndex);
  void close(std::int32_t pad);
  void button(std::int32_t pad, PadButton button, bool down);
  void stick(std::int32_t pad, PadButton negative, PadButton positive, int value);
  void deliverDown(PadButton button, bool repeat);
  void deliverUp(PadButton button);

  EventLoop& loop_;
  std::map<std::int32_t, Pad> pads_;  // by SDL's instance id
  AutoRepeat repeat_{kRepeatDelay, kRepeatInterval};
  bool started_ = false;
};

}  // namespace platform
