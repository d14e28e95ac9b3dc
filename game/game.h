#pragma once
// The one game: the board, the falling pair, every game variable and flag,
// and the rules that act on them. Nothing here knows about windows, files,
// sound or the clock; all of that comes through the GameHost.

#include <cstdint>
#include <deque>

#include "game/board.h"
#include "game/host.h"
#include "game/random.h"

namespace game {

struct FallingBlock {
  std::int32_t X = 0;  // left edge in pixels: 0, 16, ... 80
  std::int32_t Y = 0;  // top edge in pixels; negative above the well
  std::int32_t Colour = 0;
  bool Falling = false;
};

enum class GameState { Ready, Playing, GameOver };

// A pause the player asked for (game/pause.h): none, asked for while clears
// are being resolved, or holding the game.
enum class PauseState { Off, Asked, On };

struct Game {
  explicit Game(GameHost& host) : host(host) {}
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  GameHost& host;
  Board board;
  FallingBlock BlockA;  // the pivot, handled first in every loop over the pair
  FallingBlock BlockB;

  std::int32_t Score = 0;
  std::int32_t NextColourA = 0;
  std::int32_t NextColourB = 0;
  std::int32_t FallSpeed = 3;    // pixels per tick, 3..15
  std::int32_t RiseCounter = 0;  // pairs landed since the last rise
  std::int32_t RisePeriod = 13;  // the stack rises when RiseCounter passes it
  std::int32_t ChainCount = 0;   // multiplier of the current chain link
  std::int32_t LevelTicks = 0;   // ticks since the last difficulty step
  bool Stopped = false;          // no game in play: Ready or GameOver
  bool Resolving = false;        // the clears of a landing are being resolved
  PauseState Pause = PauseState::Off;
  // Advanced by every NewGame. The clears of a landing pump events, and in
  // there a tick can end the game and two presses of Enter begin the next
  // and start it. The landing, the drop and the resolution note the number
  // they began with and, once it has changed, leave the new pair and board
  // alone.
  std::uint32_t GameNumber = 0;

  std::deque<Cell*> SearchQueue;  // first in, first out, for the group search
  RandomSource random;
};

// Which of the three states the game is in: it follows from `Stopped` and
// from whether the high-score table is on show.
GameState StateOf(const Game& game);

}  // namespace game
