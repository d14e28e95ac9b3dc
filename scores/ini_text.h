#pragma once

#include <string>
#include <string_view>

namespace scores {

// Editors may start a file with it; the reader skips it there, and only there.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Text whose first line starts with the bytes of a byte order mark, though
// not the file's own (that one is taken off first), gets a blank line
// before it, so that no reader takes those bytes for a mark and drops them.
void GuardMarkBytes(std::string& text);

// The ini reader silently skips lines it cannot read (no "=", an empty key,
// a "[" without "]", text after "]") and stops at a NUL byte; some of those
// even confuse the lines after them. So such lines are taken out before the
// text reaches the reader, and counted, so that the caller can keep a copy
// of the file before writing over it.
struct ReadableIni {
  std::string Text;      // the readable lines, each ending in "\n"
  int DroppedLines = 0;  // lines taken out
};
ReadableIni KeepReadableLines(std::string_view bytes);

// The reader keeps most comments with the section or key they precede, but
// drops some (those at the end of the file, or a comment block broken by
// an indented line). Appends to `saved` every comment line of `original`
// that `saved` lacks, in the original order, so no comment is lost.
void RestoreLostComments(std::string_view original, std::string& saved);

}  // namespace scores
