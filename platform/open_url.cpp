/*
 * Copies the view into a string so SDL_OpenURL gets a terminated address; the function returns
 * true when SDL reports success.
 */
#include "platform/open_url.h"

#include <SDL.h>

#include <string>

namespace platform {

bool OpenUrl(std::string_view url) {
  const std::string address(url);
  return SDL_OpenURL(address.c_str()) == 0;
}

}  // namespace platform
