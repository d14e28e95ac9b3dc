#pragma once
// UTF-8 to code points and back, for the score file's names and for the
// text the windows draw and take in. Nothing here needs SDL.

#include <cstddef>
#include <string>
#include <string_view>

namespace unicode {

inline constexpr char32_t Replacement = 0xFFFD;

// One code point read from the front of some bytes. Overlong forms,
// surrogates and values past U+10FFFF are invalid; `length` then covers the
// lead byte and the continuation bytes that followed it, so a reader that
// wants one replacement per broken sequence steps over all of them, and one
// that wants one per byte steps over the first alone.
struct Utf8Step {
  char32_t code = Replacement;  // Replacement when not valid
  std::size_t length = 1;
  bool valid = false;
};
// `bytes` must not be empty.
Utf8Step DecodeStep(std::string_view bytes);

// Each broken sequence becomes one U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
// Code points that UTF-8 cannot carry (surrogates, past U+10FFFF) become U+FFFD.
std::string EncodeUtf8(std::u32string_view text);

// C0 controls, DEL and C1 controls: never shown and never typed as text.
inline bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

// The bytes of the first `count` code points of valid UTF-8.
std::string_view Utf8Prefix(std::string_view utf8, std::size_t count);

}  // namespace unicode
