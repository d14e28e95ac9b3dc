#include "scores/table_merge.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace scores {

HighScoreTable MergeNewEntries(HighScoreTable table, const HighScoreTable& onDisk, const HighScoreTable& seen) {
  std::map<std::pair<std::string, std::int32_t>, int> known;
  for (int i = 0; i < kTableEntries; ++i) ++known[{seen.HighScoreNames[i], seen.HighScores[i]}];

  for (int i = 0; i < kTableEntries; ++i) {
    const std::string& name = onDisk.HighScoreNames[i];
    const std::int32_t score = onDisk.HighScores[i];
    if (int& count = known[{name, score}]; count > 0) {
      --count;
      continue;
    }
    int place = 0;
    while (place < kTableEntries && table.HighScores[place] >= score) ++place;
    if (place < kTableEntries) InsertEntry(table, place, name, score);
  }
  return table;
}

}  // namespace scores
