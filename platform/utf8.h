#pragma once
// UTF-8 to code points and back; malformed bytes become U+FFFD.

#include <string>
#include <string_view>

namespace platform {

std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace platform
