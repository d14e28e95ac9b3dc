/*
 * Converts between text pictures of the well and a Board for tests: '.' is empty, '#' is garbage,
 * and a digit from 0 to 3 is that code. Each line holds one row of six cells. FillBoard lays a
 * picture against the bottom, and WellText prints the visible rows back.
 */
#include "tests/game/board_text.h"

#include <sstream>
#include <stdexcept>
#include <vector>

#include "tests/game/fake_host.h"

namespace gametest {

using game::Board;
using game::CellEmpty;
using game::CellGarbage;

namespace {

std::int32_t CodeOf(char c) {
  switch (c) {
    case '.': return CellEmpty;
    case '#': return CellGarbage;
    case '0':
    case '1':
    case '2':
    case '3': return c - '0';
    default: throw std::invalid_argument(std::string("unknown cell character ") + c);
  }
}

// A code with no character, such as 4, prints as '?' instead of throwing.
char CharOf(std::int32_t code) {
  if (code == CellEmpty) return '.';
  if (code == CellGarbage) return '#';
  if (code >= 0 && code <= 3) return static_cast<char>('0' + code);
  return '?';
}

}  // namespace

void FillBoard(Board& board, std::string_view picture) {
  // The hidden rows from TopStorageRow are cleared too, so nothing is left over from an earlier
  // fill.
  for (int column = 0; column < game::WellColumns; ++column)
    for (int row = game::TopStorageRow; row < game::WellRows; ++row) board.set(column, row, CellEmpty);

  std::vector<std::string> lines;
  std::istringstream in{std::string(picture)};
  for (std::string line; std::getline(in, line);) {
    // Blank lines are skipped and indentation is trimmed, so raw string pictures can be indented.
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos) continue;
    line = line.substr(first, line.find_last_not_of(" \t") - first + 1);
    if (line.size() != game::WellColumns) throw std::invalid_argument("board line is not 6 cells: " + line);
    lines.push_back(line);
  }
  if (lines.size() > game::WellRows) throw std::invalid_argument("board picture has more than 13 rows");
  // With two lines, top is 13 - 2 = 11, so they fill rows 11 and 12.
  const int top = game::WellRows - static_cast<int>(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i)
    for (int column = 0; column < game::WellColumns; ++column)
      board.set(column, top + static_cast<int>(i), CodeOf(lines[i][column]));
}

std::string WellText(const Board& board) {
  std::string text;
  for (int row = 0; row < game::WellRows; ++row) {
    for (int column = 0; column < game::WellColumns; ++column) text += CharOf(board.code(column, row));
    text += '\n';
  }
  return text;
}

std::string Well(std::string_view picture) {
  Board board;
  FillBoard(board, picture);
  return WellText(board);
}

bool Settled(const Board& board) {
  for (int column = 0; column < game::WellColumns; ++column)
    for (int row = 0; row + 1 < game::WellRows; ++row)
      if (game::IsOccupied(board.code(column, row)) && board.code(column, row + 1) == CellEmpty) return false;
  return true;
}

std::vector<std::string> FakeHost::Only(std::initializer_list<std::string> kinds) const {
  std::vector<std::string> kept;
  // An entry is kept once, in log order, if it begins with any of the kinds.
  for (const std::string& entry : log)
    for (const std::string& kind : kinds)
      if (entry.rfind(kind, 0) == 0) {
        kept.push_back(entry);
        break;
      }
  return kept;
}

}  // namespace gametest
