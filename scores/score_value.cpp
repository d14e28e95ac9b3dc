/*
 * Turns score text into a signed 32-bit value and back: reading accepts the decimal and
 * hexadecimal forms the header describes, and writing always gives plain decimal.
 */
#include "scores/score_value.h"

#include <charconv>

namespace scores {

std::int32_t ParseScore(std::string_view text, std::int32_t fallback) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // Text that is exactly "0x" has length two, so it takes the decimal path, where from_chars stops
  // after the 0 and the fallback is returned.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    first += 2;
    // from_chars would take a sign here; a hex score never has one.
    if (*first == '-' || *first == '+') return fallback;
    std::uint32_t bits = 0;
    const auto [end, error] = std::from_chars(first, last, bits, 16);
    if (error != std::errc{} || end != last) return fallback;
    // The digits are read unsigned so that eight of them always fit, then reinterpreted, so
    // 0xFFFFFFFF gives -1.
    return static_cast<std::int32_t>(bits);
  }
  // from_chars takes a minus but not a plus, so one plus is skipped; the check stops "+-5" from
  // being read as -5.
  if (first != last && *first == '+') {
    ++first;
    if (first != last && (*first == '-' || *first == '+')) return fallback;
  }
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(first, last, value, 10);
  if (error != std::errc{} || end != last) return fallback;
  return value;
}

std::string ScoreText(std::int32_t score) { return std::to_string(score); }

}  // namespace scores
