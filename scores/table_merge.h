#pragma once

#include "scores/high_score_table.h"

namespace scores {

// Several copies of the game may share one score file. When one saves, the
// file may hold entries other copies entered since this copy last read or
// wrote it. The file's table is kept as it stands, and the entries this
// copy entered since then (its table less the table it last saw there,
// counted as a multiset of (name, score) pairs) are entered into it the way
// a new score is: before the first entry they equal or beat, keeping their
// own order; one that beats no entry drops out. So every entry keeps the
// place the copy that entered it gave it, whichever copy saves last, and no
// copy takes its own entries in twice. PlayerName comes from `ours`.
HighScoreTable MergeWithFile(const HighScoreTable& ours, const HighScoreTable& onDisk, const HighScoreTable& seen);

}  // namespace scores
