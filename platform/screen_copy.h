#pragma once
// Hands an area of a retained picture to a window's screen surface.

#include <SDL.h>

#include "platform/surface.h"

namespace platform {

// Copies `area` of `from` to the same place on `to`, clipped to both:
// whole rows at a time when `to` has the picture's own XRGB8888 layout,
// converted through SDL for any other layout.
void CopyToScreen(const Surface& from, Rect area, SDL_Surface* to);

}  // namespace platform
