/*
 * Converts between UTF-8 bytes and UTF-32 code points, turning anything malformed into U+FFFD
 * rather than failing. Decoding walks the input one sequence at a time through DecodeOne, which
 * reads a lead byte, gathers its continuation bytes and checks the result. Encoding writes each
 * code point as one to four bytes.
 */
#include "platform/utf8.h"

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Returns the code point starting at s[i] and advances i past it.
char32_t DecodeOne(std::string_view s, std::size_t& i) {
  // The lead is consumed before any check, so every call advances at least one byte and the loop
  // in DecodeUtf8 always ends.
  const auto lead = static_cast<unsigned char>(s[i++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  // minimum is the smallest code point that needs this many bytes; for example C0 80 would give 0,
  // which is below 0x80, so it is rejected.
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, minimum = 0x10000;
  } else {
    // A stray continuation byte or a lead of F8 or above lands here, having consumed only that
    // byte.
    return kReplacement;
  }
  for (int k = 0; k < extra; ++k) {
    // A bad continuation byte is left unread, so it becomes the next lead: E2 41 gives U+FFFD then
    // 'A'.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  // Rejects overlong forms, values past U+10FFFF and UTF-16 surrogates.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  return cp;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string result;
  for (std::size_t i = 0; i < utf8.size();) result.push_back(DecodeOne(utf8, i));
  return result;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string result;
  for (char32_t cp : text) {
    // Values UTF-8 cannot carry are written as the three bytes of U+FFFD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
      result += static_cast<char>(cp);
    } else if (cp < 0x800) {
      // For example, 0xE9 gives 0xC0|3 = C3 and 0x80|0x29 = A9.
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

}  // namespace platform
