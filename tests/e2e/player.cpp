/*
 * Runs xdotool against the test's display for each of the Player's hand actions. Click and drag
 * are built from single moves and button events, each run to its end in turn, and a failing run
 * throws.
 */
#include "tests/e2e/player.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace e2e {

void Player::run(std::vector<std::string> arguments) {
  Launch xdotool;
  xdotool.argv = {"xdotool"};
  xdotool.argv.insert(xdotool.argv.end(), arguments.begin(), arguments.end());
  xdotool.env = {{"DISPLAY", display_}};
  if (RunToEnd(xdotool) != 0) throw std::runtime_error("xdotool failed: " + arguments.front());
}

void Player::click(int x, int y, int button) {
  moveTo(x, y);
  run({"click", std::to_string(button)});
}

void Player::drag(int button, int fromX, int fromY, int dx, int dy, const std::function<void()>& whileHeld) {
  constexpr int kSteps = 8;
  moveTo(fromX, fromY);
  buttonDown(button);
  for (int step = 1; step <= kSteps; ++step) {
    // Pacing of the hand, not a wait for the game.
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    // At step 8 the pointer is exactly at the end point; for example, dx -37 gives -37 * 8 / 8 =
    // -37.
    moveTo(fromX + dx * step / kSteps, fromY + dy * step / kSteps);
  }
  if (whileHeld) whileHeld();
  buttonUp(button);
}

}  // namespace e2e
