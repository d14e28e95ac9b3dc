#pragma once
// Pause: the player may hold a game in play and take it up again exactly
// where it was. While the game is paused no step of the tick runs at all:
// the pair stays where it is, nothing counts, and the difficulty clock
// (LevelTicks) stops with the rest, so a pause never costs the player a
// speed-up. Every key of the game is ignored and "PAUSE" stands where
// "Press Enter" stands in Ready.
//
// A pause asked for while clears are being resolved (in a tick or in a
// drop) starts once the tick or the drop that resolves them is over. A
// game that is never paused plays exactly as without this file.

#include "game/game.h"

namespace game {

// The pause key: pauses a game in play, or resumes a paused one. Pressed
// during clears it asks for a pause, and pressed again it takes that back.
// In Ready and GameOver it does nothing.
void PressPause(Game& game);

bool IsPaused(const Game& game);

// The tick as the game runs it: Timer1Timer, unless the game is paused.
void PausableTick(Game& game);

// Starts a pause that was asked for during clears, once no clear is being
// resolved any more; drops it when the game has ended meanwhile. Called
// when a tick or a drop is over.
void StartAskedPause(Game& game);

}  // namespace game
