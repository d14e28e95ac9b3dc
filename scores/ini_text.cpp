/*
 * Cleans ini text before the reader sees it and puts back comments that writing lost.
 * KeepReadableLines removes a leading byte order mark and splits the text into lines. It moves a
 * section note onto a line of its own, keeps each readable line ending in "\n" and counts the
 * rest. GuardMarkBytes then protects any mark bytes that now start the text. RestoreLostComments
 * matches left-trimmed comment lines between the original and saved text, counting duplicates, and
 * appends the missing ones.
 */
#include "scores/ini_text.h"

#include <cstddef>
#include <map>
#include <vector>

namespace scores {
namespace {

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    // CRLF counts as one break and a lone CR or LF as one each, so "a\r\rb" gives "a", "", "b"; a
    // final break adds no empty line.
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  return lines;
}

std::string_view TrimLeft(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  // A line of only blanks becomes empty, so IsReadable keeps it as a blank line.
  return first == std::string_view::npos ? std::string_view{} : line.substr(first);
}

bool IsComment(std::string_view trimmed) { return !trimmed.empty() && (trimmed[0] == ';' || trimmed[0] == '#'); }

bool IsReadable(std::string_view line) {
  if (line.find('\0') != std::string_view::npos) return false;
  const std::string_view trimmed = TrimLeft(line);
  if (trimmed.empty() || IsComment(trimmed)) return true;
  if (trimmed[0] == '[') {
    const std::size_t close = trimmed.find(']');
    // "[Scores]x" is unreadable; "[Scores]  " is readable.
    return close != std::string_view::npos && TrimLeft(trimmed.substr(close + 1)).empty();
  }
  const std::size_t equals = trimmed.find('=');
  // Since the line is trimmed first, both "=5" and "  =5" have an empty key and are dropped.
  return equals != std::string_view::npos && equals > 0;
}

// "[Section] ; note": the reader would drop the note, so it is put on a
// line of its own above the section. Returns whether the line was such.
bool SplitSectionNote(std::string_view line, std::string& text) {
  const std::string_view trimmed = TrimLeft(line);
  const std::size_t close = trimmed.find(']');
  if (trimmed.empty() || trimmed[0] != '[' || close == std::string_view::npos ||
      line.find('\0') != std::string_view::npos)
    return false;
  const std::string_view note = TrimLeft(trimmed.substr(close + 1));
  // A note must start with ';' or '#'; "[S] x" falls through to IsReadable, which drops it.
  if (!IsComment(note)) return false;
  text.append(note);
  text += '\n';
  text.append(trimmed.substr(0, close + 1));
  text += '\n';
  return true;
}

}  // namespace

ReadableIni KeepReadableLines(std::string_view bytes) {
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
  ReadableIni result;
  result.Text.reserve(bytes.size());
  for (std::string_view line : SplitLines(bytes)) {
    if (SplitSectionNote(line, result.Text)) continue;
    if (IsReadable(line)) {
      result.Text.append(line);
      result.Text += '\n';
    } else {
      ++result.DroppedLines;
    }
  }
  // Runs after all lines are kept, because a second mark can start the text once the file's own
  // mark is removed.
  GuardMarkBytes(result.Text);
  return result;
}

void GuardMarkBytes(std::string& text) {
  if (text.starts_with(kByteOrderMark)) text.insert(text.begin(), '\n');
}

void RestoreLostComments(std::string_view original, std::string& saved) {
  std::map<std::string_view, int> kept;
  for (std::string_view line : SplitLines(saved)) {
    const std::string_view trimmed = TrimLeft(line);
    // Counts rather than flags, so two identical comments in the original and one in the saved
    // text make one comment to append.
    if (IsComment(trimmed)) ++kept[trimmed];
  }
  std::string lost;
  for (std::string_view line : SplitLines(original)) {
    const std::string_view trimmed = TrimLeft(line);
    if (!IsComment(trimmed)) continue;
    auto found = kept.find(trimmed);
    if (found != kept.end() && found->second > 0) {
      --found->second;
    } else {
      lost.append(trimmed);
      lost += '\n';
    }
  }
  if (lost.empty()) return;
  // A blank line separates the appended comments from the saved text, unless the saved text is
  // empty.
  if (!saved.empty()) saved += '\n';
  saved += lost;
}

}  // namespace scores
