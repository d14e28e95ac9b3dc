#pragma once

#include "scores/high_score_table.h"

namespace scores {

// Several copies of the game may share one score file. When one saves, the
// entries another copy wrote since this one last read or wrote the file are
// the file's entries less the ones this copy last saw there, counted as a
// multiset of (name, score) pairs; so a copy never takes its own entries in
// twice. Each such entry is placed into `table` as a new score is, but below
// the equal scores already there, in the file's order; one that beats no
// entry drops out. Returns the merged table; PlayerName is left alone.
HighScoreTable MergeNewEntries(HighScoreTable table, const HighScoreTable& onDisk, const HighScoreTable& seen);

}  // namespace scores
