#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "scores/high_score_table.h"

namespace scores {

inline constexpr const char* kScoreSection = "HiScore";
// The player's zoom factor for the windows, in a section of its own.
inline constexpr const char* kWindowSection = "Window";
inline constexpr const char* kScaleKey = "Scale";

// Reads the names and scores of `table` out of the text of a score file,
// "FOO" and 0 for whatever is missing. Returns how many lines could not be
// read (they are skipped), or nothing when the text could not be read at
// all (the table then holds the defaults).
std::optional<int> ReadTableText(std::string_view text, HighScoreTable& table);

// The zoom factor kept in section "Window", key "Scale", when it is there
// and a plain whole number such as "3"; nothing otherwise. Whether it is a
// factor the windows can take is for them to say.
std::optional<int> ReadScaleText(std::string_view text);

// The text of a score file after writing `table` into `text`: the twelve
// keys name0, score0, ... name5, score5 follow any other keys of section
// "HiScore" (made if missing), each with the comment it had; every other
// section, key and comment is kept, lines that could not be read are left
// out. With a `scale`, key "Scale" of section "Window" (made at the end if
// missing) is set to it, keeping its comment; without one, that section is
// kept as it is, like any other. Nothing when `text` could not be read at
// all.
std::optional<std::string> WriteTableText(std::string_view text, const HighScoreTable& table,
                                          std::optional<int> scale = std::nullopt);

}  // namespace scores
