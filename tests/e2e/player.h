#pragma once
// The player's hands: real key presses and mouse events through the X
// test extension, by xdotool, exactly as a keyboard and mouse give them.

#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/x_display.h"

namespace e2e {

class Player {
 public:
  explicit Player(const XDisplay& display) : display_(display.name()) {}

  void tap(const std::string& key) { run({"key", "--clearmodifiers", key}); }
  void press(const std::string& key) { run({"keydown", key}); }
  void release(const std::string& key) { run({"keyup", key}); }
  void type(const std::string& text) { run({"type", "--delay", "30", text}); }

  void moveTo(int x, int y) { run({"mousemove", std::to_string(x), std::to_string(y)}); }
  void buttonDown(int button) { run({"mousedown", std::to_string(button)}); }
  void buttonUp(int button) { run({"mouseup", std::to_string(button)}); }
  void click(int x, int y, int button = 1);
  // Presses at `from`, moves in small steps by (dx, dy), and lets go, as
  // a hand drags; the steps are paced, like a hand's. `whileHeld` runs
  // before the button is let go.
  void drag(int button, int fromX, int fromY, int dx, int dy, const std::function<void()>& whileHeld = {});

 private:
  void run(std::vector<std::string> arguments);
  std::string display_;
};

}  // namespace e2e
