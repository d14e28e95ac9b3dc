#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "game/game.h"
#include "tests/game/board_text.h"
#include "tests/game/fake_host.h"

namespace gametest {

// A game in play on a board drawn as text, with both blocks landed.
class GameTest : public testing::Test {
 protected:
  FakeHost host;
  game::Game game{host};

  void SetWell(std::string_view picture) { FillBoard(game.board, picture); }
  std::string Well() const { return WellText(game.board); }

  void Place(game::FallingBlock& block, int x, int y, std::int32_t colour, bool falling = true) {
    block.X = x;
    block.Y = y;
    block.Colour = colour;
    block.Falling = falling;
  }
};

}  // namespace gametest
