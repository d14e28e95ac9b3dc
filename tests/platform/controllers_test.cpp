// Game controllers through SDL's virtual joysticks: no hardware needed. The
// repeats keep to a clock the tests move by hand.

#include "platform/controllers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/platform/window_test_support.h"
#include "tests/support/virtual_pad.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

using testsupport::VirtualPad;

// Turns a button into the text the tests compare against.
std::string Name(PadButton button) {
  static const char* const names[] = {"South",   "East",      "West",      "North",     "Back",
                                      "Start",   "DpadUp",    "DpadDown",  "DpadLeft",  "DpadRight",
                                      "StickUp", "StickDown", "StickLeft", "StickRight"};
  // Indexes by the enum's value, so the array must follow PadButton's order.
  return names[static_cast<int>(button)];
}

class ControllersTest : public testing::WindowTest {
 protected:
  ControllersTest() {
    main_.onPadDown = [this](PadButton b, bool repeat) { seen_.push_back((repeat ? "repeat " : "down ") + Name(b)); };
    main_.onPadUp = [this](PadButton b) { seen_.push_back("up " + Name(b)); };
    // The controllers read time from this clock, so the tests set the moment by hand through now_.
    pads_.clock = [this] { return start_ + now_; };
  }

  // Starts the controllers; tests that start them later do it themselves.
  void Start() { ASSERT_EQ(pads_.start(), std::nullopt); }
  // Handles whatever the pads did, at the time given, and tells what reached
  // the window.
  std::vector<std::string> At(std::chrono::milliseconds time) {
    // now_ is set before pumping, so repeats are judged at the given time.
    now_ = time;
    seen_.clear();
    loop_.pumpPending();
    return seen_;
  }
  std::vector<std::string> Now() { return At(now_); }

  EventLoop loop_{1h};
  Window main_{loop_, 40, 40};
  Controllers pads_{loop_};
  const Controllers::Clock::time_point start_ = Controllers::Clock::now();
  std::chrono::milliseconds now_{0};
  std::vector<std::string> seen_;
};

using Seen = std::vector<std::string>;

TEST(AutoRepeat, TheLastPressRepeatsOnScheduleAndALateLoopGetsNoBurst) {
  // First repeat 250 ms after a press, then every 50 ms.
  AutoRepeat repeat(250ms, 50ms);
  const AutoRepeat::Clock::time_point t0{};
  const PadInput left{1, PadButton::DpadLeft}, right{2, PadButton::DpadRight};
  // Nothing is held, so -1 means nothing is due.
  EXPECT_EQ(repeat.millisecondsUntilDue(t0), -1);
  repeat.press(left, t0);

  const struct {
    int at;  // ms
    // Runs before due() at this step: a press or a release.
    std::function<void()> first = {};
    std::optional<PadInput> due = std::nullopt;
    // Milliseconds to the next repeat, or -1 when none is held.
    int until = -1;  // after the call to due()
  } steps[] = {
      {0, {}, std::nullopt, 250},
      {249, {}, std::nullopt, 1},
      {250, {}, left, 50},
      {300, {}, left, 50},
      {480, {}, left, 50},  // late: one repeat, the next an interval on
      {480, {}, std::nullopt, 50},
      {530, {}, left, 50},
      {540, [&] { repeat.press(right, t0 + 540ms); }, std::nullopt, 250},  // a newer press takes over
      {560, [&] { repeat.release(left); }, std::nullopt, 230},             // letting go the old one: nothing
      {790, [&] { repeat.releasePad(1); }, right, 50},
      {800, [&] { repeat.releasePad(2); }, std::nullopt, -1},  // its pad is gone
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.at);
    const auto now = t0 + std::chrono::milliseconds(step.at);
    if (step.first) step.first();
    // A late check yields one repeat and schedules the next an interval after the check. At 480
    // the next is due at 530, not at 350.
    EXPECT_EQ(repeat.due(now), step.due);
    EXPECT_EQ(repeat.millisecondsUntilDue(now), step.until);
  }
}

TEST_F(ControllersTest, EveryButtonAndTheLeftStickReachTheWindow) {
  Start();
  VirtualPad pad;
  // Handles the pad's connection before any button is pressed.
  Now();
  const struct {
    SDL_GameControllerButton button;
    const char* name;  // nothing for a button nothing here acts on
  } buttons[] = {
      {SDL_CONTROLLER_BUTTON_A, "South"},
      {SDL_CONTROLLER_BUTTON_B, "East"},
      {SDL_CONTROLLER_BUTTON_X, "West"},
      {SDL_CONTROLLER_BUTTON_Y, "North"},
      {SDL_CONTROLLER_BUTTON_BACK, "Back"},
      {SDL_CONTROLLER_BUTTON_START, "Start"},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, "DpadUp"},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "DpadDown"},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "DpadLeft"},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "DpadRight"},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, nullptr},
      {SDL_CONTROLLER_BUTTON_GUIDE, nullptr},
  };
  for (const auto& b : buttons) {
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(b.button));
    // Each button is pressed and released with a pump after each, so the down and the up come on
    // separate reads.
    pad.button(b.button, true);
    EXPECT_EQ(Now(), b.name ? Seen{"down " + std::string(b.name)} : Seen{});
    pad.button(b.button, false);
    EXPECT_EQ(Now(), b.name ? Seen{"up " + std::string(b.name)} : Seen{});
  }

  // Half way out presses a direction; it stays pressed until the stick is
  // back inside three eighths. The right stick does nothing.
  const struct {
    SDL_GameControllerAxis axis;
    Sint16 value;
    Seen seen;
  } moves[] = {
      {SDL_CONTROLLER_AXIS_LEFTX, -10000, {}},
      {SDL_CONTROLLER_AXIS_LEFTX, -20000, {"down StickLeft"}},
      {SDL_CONTROLLER_AXIS_LEFTX, -13000, {}},
      {SDL_CONTROLLER_AXIS_LEFTX, -12000, {"up StickLeft"}},
      {SDL_CONTROLLER_AXIS_LEFTX, 32767, {"down StickRight"}},
      {SDL_CONTROLLER_AXIS_LEFTX, -32768, {"up StickRight", "down StickLeft"}},
      {SDL_CONTROLLER_AXIS_LEFTX, 0, {"up StickLeft"}},
      {SDL_CONTROLLER_AXIS_LEFTY, 20000, {"down StickDown"}},
      {SDL_CONTROLLER_AXIS_LEFTY, -20000, {"up StickDown", "down StickUp"}},
      {SDL_CONTROLLER_AXIS_LEFTY, 0, {"up StickUp"}},
      {SDL_CONTROLLER_AXIS_RIGHTX, -32768, {}},
      {SDL_CONTROLLER_AXIS_RIGHTY, 32767, {}},
  };
  // Half way is 16384 and three eighths is 12288. So -13000 keeps StickLeft pressed and -12000
  // lets it go. A swing across releases one side and presses the other in one read.
  for (const auto& m : moves) {
    SCOPED_TRACE(::testing::Message() << SDL_GameControllerGetStringForAxis(m.axis) << " " << m.value);
    pad.axis(m.axis, m.value);
    EXPECT_EQ(Now(), m.seen);
  }
}

TEST_F(ControllersTest, HeldButtonsMarkedToRepeatDoSoOnSchedule) {
  // Only DpadLeft repeats; other buttons give a single down.
  pads_.repeats = [](PadButton b) { return b == PadButton::DpadLeft; };
  Start();
  VirtualPad pad;
  At(0ms);

  pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  EXPECT_EQ(At(0ms), Seen{"down DpadLeft"});
  // A pad is connected, so the wait is the read interval rather than the 250 ms to the first
  // repeat.
  EXPECT_EQ(pads_.millisecondsUntilDue(), Controllers::kReadIntervalMs) << "the pads are still read meanwhile";
  EXPECT_EQ(At(249ms), Seen{});
  // At 249 ms the repeat is 1 ms away, closer than the next read.
  EXPECT_EQ(pads_.millisecondsUntilDue(), 1) << "the loop wakes for the repeat";
  EXPECT_EQ(At(250ms), Seen{"repeat DpadLeft"});
  EXPECT_EQ(At(299ms), Seen{});
  EXPECT_EQ(At(300ms), Seen{"repeat DpadLeft"});
  EXPECT_EQ(At(350ms), Seen{"repeat DpadLeft"});

  // A button not marked does not repeat, and leaves the held one repeating.
  pad.button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  EXPECT_EQ(At(360ms), Seen{"down DpadDown"});
  // The press of DpadDown does not restart the repeat: DpadLeft repeats at 400, 50 ms after 350.
  EXPECT_EQ(At(400ms), Seen{"repeat DpadLeft"});

  pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  EXPECT_EQ(At(420ms), Seen{"up DpadLeft"});
  // After the release, no repeat comes, however long the wait.
  EXPECT_EQ(At(5000ms), Seen{});
}

TEST_F(ControllersTest, PadsComeAndGoWhileRunningAndAnUnplugStopsTheRepeatItDrove) {
  pads_.repeats = [](PadButton b) { return b == PadButton::DpadLeft || b == PadButton::DpadRight; };
  Start();
  EXPECT_EQ(pads_.count(), 0);
  // With no pads open there is nothing to read, so nothing is due.
  EXPECT_EQ(pads_.millisecondsUntilDue(), -1) << "without a pad the loop sleeps as before";

  VirtualPad first;
  // The pump handles the connection; count() is still 0 before it.
  At(0ms);
  EXPECT_EQ(pads_.count(), 1);
  first.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  EXPECT_EQ(At(0ms), Seen{"down DpadLeft"});
  EXPECT_EQ(At(250ms), Seen{"repeat DpadLeft"});

  // A second pad drives the same window; plugging it in stops nothing.
  auto second = std::make_unique<VirtualPad>();
  At(260ms);
  EXPECT_EQ(pads_.count(), 2);
  second->button(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(At(270ms), Seen{"down South"});
  EXPECT_EQ(At(300ms), Seen{"repeat DpadLeft"});
  second->unplug();
  // The unplug is handled on this pump and gives no events.
  EXPECT_EQ(At(310ms), Seen{});
  EXPECT_EQ(pads_.count(), 1);
  EXPECT_EQ(At(350ms), Seen{"repeat DpadLeft"}) << "the repeat belongs to the pad still in";

  first.unplug();
  // The repeat stopped with the pad that drove it, and no "up" is sent.
  EXPECT_EQ(At(360ms), Seen{}) << "no release is made up for an unplugged pad";
  EXPECT_EQ(pads_.count(), 0);
  EXPECT_EQ(At(2000ms), Seen{});
  EXPECT_EQ(pads_.millisecondsUntilDue(), -1);

  // Plugged in again later, a pad works at once.
  VirtualPad again;
  At(2100ms);
  again.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  EXPECT_EQ(At(2110ms), Seen{"down DpadRight"});
}

TEST_F(ControllersTest, PadsPluggedInBeforeTheStartAreFoundByIt) {
  VirtualPad pad;
  At(0ms);
  // Pads already present are opened by Start, not by pumping.
  EXPECT_EQ(pads_.count(), 0) << "nothing is opened before the start";
  Start();
  At(0ms);
  EXPECT_EQ(pads_.count(), 1);
  pad.button(SDL_CONTROLLER_BUTTON_START, true);
  EXPECT_EQ(At(10ms), Seen{"down Start"});
}

}  // namespace
}  // namespace platform
