#pragma once
// Hands a web address to the desktop's browser.

#include <string_view>

namespace platform {

// Asks the desktop to open `url`; no shell ever sees the address. Returns
// whether the request could be made (not whether a page appeared).
bool OpenUrl(std::string_view url);

}  // namespace platform
