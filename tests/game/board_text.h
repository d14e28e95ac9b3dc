#pragma once
// Boards written as text: one character a cell, the last line is row 12.
//   .  empty      0-3  colours      #  garbage

#include <string>
#include <string_view>

#include "game/board.h"

namespace gametest {

// Empties the well and the hidden rows, then fills the bottom rows of the
// well from the picture (blank lines and indentation are ignored).
void FillBoard(game::Board& board, std::string_view picture);

// The 13 rows of the well in the same notation, one line each.
std::string WellText(const game::Board& board);

// A picture normalised to the form WellText gives, for comparisons.
std::string Well(std::string_view picture);

// Whether every block of the well rests on the floor or on another block.
bool Settled(const game::Board& board);

}  // namespace gametest
