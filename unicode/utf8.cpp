/*
 * Decodes and encodes UTF-8 one code point at a time. DecodeStep reads one sequence from the
 * front, DecodeUtf8 repeats it and advances by each step's length, EncodeUtf8 writes one to four
 * bytes per code point, and Utf8Prefix counts code points by skipping continuation bytes.
 */
#include "unicode/utf8.h"

namespace unicode {

namespace {

// Continuation bytes have the form 10xxxxxx; for example 0xA9 & 0xC0 gives 0x80.
bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

bool Encodable(char32_t code) { return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF); }

}  // namespace

Utf8Step DecodeStep(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes.front());
  if (lead < 0x80) return {lead, 1, true};
  std::size_t length = 0;
  char32_t code = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, minimum = 0x10000;
  } else {
    // A stray continuation byte, or a lead of 0xF8 or above, gives the default step: Replacement,
    // length 1, invalid.
    return {};
  }
  for (std::size_t i = 1; i < length; ++i) {
    // A short sequence stops before the offending byte, so E2 82 41 gives length 2 and 41 is read
    // as the next step.
    if (i >= bytes.size() || !IsContinuation(bytes[i])) return {Replacement, i, false};
    code = (code << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
  }
  // Overlong forms fail here; C0 80 decodes to 0, which is below the 0x80 minimum.
  if (code < minimum || !Encodable(code)) return {Replacement, length, false};
  return {code, length, true};
}

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string result;
  while (!utf8.empty()) {
    const Utf8Step step = DecodeStep(utf8);
    result.push_back(step.code);
    utf8.remove_prefix(step.length);
  }
  return result;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string result;
  for (char32_t cp : text) {
    if (!Encodable(cp)) cp = Replacement;
    if (cp < 0x80) {
      result += static_cast<char>(cp);
    } else if (cp < 0x800) {
      result += static_cast<char>(0xC0 | (cp >> 6));
      result += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      result += static_cast<char>(0xE0 | (cp >> 12));
      result += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      result += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      result += static_cast<char>(0xF0 | (cp >> 18));
      result += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      result += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      result += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return result;
}

std::string_view Utf8Prefix(std::string_view utf8, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < count && at < utf8.size(); ++i) {
    // The do-while always moves at least one byte, so a leading continuation byte still counts as
    // one code point.
    do ++at;
    while (at < utf8.size() && IsContinuation(utf8[at]));
  }
  return utf8.substr(0, at);
}

}  // namespace unicode
