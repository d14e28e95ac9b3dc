#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace scores {

// Reads a score the way the score file has always been read: decimal with
// an optional sign, or hexadecimal when the text is longer than two
// characters and starts with "0x" or "0X". Anything else gives `fallback`:
// text that is no number, a number followed by other text ("12abc"), and a
// decimal outside the signed 32-bit range. Hexadecimal is a bit pattern, so
// up to eight digits are taken as 32 bits ("0xFFFFFFFF" is -1); more give
// `fallback`.
std::int32_t ParseScore(std::string_view text, std::int32_t fallback = 0);

// The text a score is written as: plain decimal.
std::string ScoreText(std::int32_t score);

}  // namespace scores
