#pragma once
// Shared set-up for the window tests: SDL on its dummy video driver, a
// font with simple fixed metrics, and helpers that queue events.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/event_loop.h"
#include "platform/surface.h"
#include "platform/text.h"
#include "platform/video.h"
#include "platform/window.h"

namespace platform::testing {

// Every character is a solid 5 x 10 block in a 6 x 12 cell, so positions
// can be worked out by hand.
class BlockFont : public Font {
 public:
  static constexpr int kAdvance = 6;
  static constexpr int kHeight = 12;
  std::string family() const override { return "blocks"; }
  int lineHeight() const override { return kHeight; }
  int inkHeight() const override { return kHeight; }
  int textWidth(std::string_view utf8) const override { return kAdvance * Characters(utf8); }
  void draw(Surface& target, int x, int y, std::string_view utf8, Rgb colour) const override {
    for (unsigned char c : utf8) {
      if ((c & 0xC0) == 0x80) continue;  // a continuation byte: same character
      if (c != ' ') target.fill({x, y + 1, kAdvance - 1, kHeight - 2}, colour);
      x += kAdvance;
    }
  }
  static int Characters(std::string_view utf8) {
    int n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
  }
};

class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The dummy driver gives no window the keyboard focus, and SDL drops the
    // presses of game controllers while no window of the program has it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    video_ = std::make_unique<Video>();
  }
  static void TearDownTestSuite() { video_.reset(); }
  void SetUp() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

  static void PushKey(const Window& window, SDL_Keycode key, bool down = true, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = window.id();
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&e);
  }
  static void PushText(const Window& window, const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = window.id();
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
  }
  static void PushButton(const Window& window, bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = window.id();
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  static void PushMotion(const Window& window, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = window.id();
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
  }
  static void PushWindowEvent(const Window& window, SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window.id();
    e.window.event = static_cast<Uint8>(what);
    SDL_PushEvent(&e);
  }

  std::shared_ptr<const Font> font_ = std::make_shared<BlockFont>();

 private:
  static inline std::unique_ptr<Video> video_;
};

}  // namespace platform::testing
