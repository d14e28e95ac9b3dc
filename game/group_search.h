#pragma once
// Finding a group of same-coloured blocks and removing it.

#include <cstdint>

#include "game/game.h"

namespace game {

// Marks the group of cells that share the colour of (column, row) and touch
// it edge to edge, breadth-first, and returns its size: 0 for an empty or
// garbage cell, a lone block or a cell outside the well, else 2..78.
std::int32_t MarkGroup(Game& game, int column, int row);

// Appends the well neighbours of (column, row) holding `colour` to the
// search queue, in the order left, up, right, down.
void EnqueueNeighbours(Game& game, int column, int row, std::int32_t colour);

// Empties every marked cell, and every garbage cell touching one edge to
// edge; returns how many marked cells it emptied (garbage not counted).
std::int32_t RemoveMarked(Game& game);

}  // namespace game
