// Saves scores through the game's own score-file code, for tests that kill
// or race it:  save_loop FILE NAME FIRST COUNT
// Loads FILE, says "ready" on standard output and waits for a line on
// standard input; then for n = FIRST, FIRST + 1, ... enters (NAME n, n) as
// the game enters a score and saves, COUNT times, or endlessly when COUNT
// is 0. Exit code 1 when a save fails.

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>

#include "scores/high_score_table.h"
#include "scores/score_file.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: save_loop FILE NAME FIRST COUNT\n");
    return 2;
  }
  const std::string name = argv[2];
  const std::int32_t first = std::stoi(argv[3]);
  const long count = std::stol(argv[4]);

  scores::HighScoreFile file(argv[1]);
  scores::HighScoreTable table;
  const std::string problem = file.LoadHighScores(table);
  if (!problem.empty()) std::fprintf(stderr, "save_loop: %s\n", problem.c_str());
  std::cout << "ready" << std::endl;
  std::string go;
  std::getline(std::cin, go);

  for (long i = 0; count == 0 || i < count; ++i) {
    const auto score = static_cast<std::int32_t>(first + i);
    int place = 0;
    while (place < scores::kTableEntries && table.HighScores[place] > score) ++place;
    if (place < scores::kTableEntries) scores::InsertEntry(table, place, name + std::to_string(score), score);
    const scores::SaveResult saved = file.SaveHighScores(table);
    if (!saved.Saved) {
      std::fprintf(stderr, "save_loop: %s\n", saved.Message.c_str());
      return 1;
    }
  }
  return 0;
}
