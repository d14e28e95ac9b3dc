/*
 * Merges this copy's table into the table read from the file: the entries this copy added since it
 * last saw the file are found as a multiset difference, then inserted into the file's table by
 * score.
 */
#include "scores/table_merge.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace scores {

HighScoreTable MergeWithFile(const HighScoreTable& ours, const HighScoreTable& onDisk, const HighScoreTable& seen) {
  std::map<std::pair<std::string, std::int32_t>, int> known;
  for (int i = 0; i < kTableEntries; ++i) ++known[{seen.HighScoreNames[i], seen.HighScores[i]}];
  std::vector<int> entered;
  for (int i = 0; i < kTableEntries; ++i) {
    // Each match uses up one count, so with ("AB", 100) once in seen but twice in ours, one is
    // known and the other is entered.
    if (int& count = known[{ours.HighScoreNames[i], ours.HighScores[i]}]; count > 0) {
      --count;
    } else {
      entered.push_back(i);
    }
  }

  HighScoreTable merged = onDisk;
  merged.PlayerName = ours.PlayerName;
  // The lowest first: each goes above its equals, so they keep their order.
  for (auto i = entered.rbegin(); i != entered.rend(); ++i) {
    const std::int32_t score = ours.HighScores[*i];
    int place = 0;
    while (place < kTableEntries && merged.HighScores[place] > score) ++place;
    // When the score beats none of the six entries, place reaches kTableEntries and the entry
    // drops out.
    if (place < kTableEntries) InsertEntry(merged, place, ours.HighScoreNames[*i], score);
  }
  return merged;
}

}  // namespace scores
