#pragma once
// Turns the game state into the pictures of the well and the rise gauge.
// Pure composition onto surfaces; the main window puts them on screen.

#include <cstdint>
#include <string>

#include "game/game.h"
#include "platform/surface.h"
#include "ui/sprites.h"

namespace ui {

inline constexpr int GaugeHeight = 9;

// Backdrop, colour blocks, garbage, then BlockA and BlockB on top.
void ComposeBoard(const game::Game& game, const SpriteStrips& strips, const platform::Surface& bk,
                  platform::Surface& ura);

// A white box 2 x RisePeriod + 2 wide, black inside, red from the left for
// each unit of RiseCounter; black right of the box.
void ComposeGauge(std::int32_t risePeriod, std::int32_t riseCounter, platform::Surface& deathbarura);

// The width the gauge surfaces get at start-up.
inline int GaugeWidth(std::int32_t risePeriod) { return risePeriod * 2 + 2; }

// The score label's text: "1234 Pts".
std::string ScoreLabelText(std::int32_t score);

}  // namespace ui
