#pragma once
// Hands an area of a retained picture to a window's screen surface,
// enlarged by the window's whole-number zoom.

#include <SDL.h>

#include "platform/surface.h"

namespace platform {

// Copies `area` of `from` to `to`, each pixel as a `zoom` x `zoom` block at
// `zoom` times its place (nearest neighbour: no blending, no seams), clipped
// to both surfaces; blocks cut by the edge of `to` are cut, not moved.
// Whole rows at a time when `to` has the picture's own XRGB8888 layout,
// converted through SDL for any other layout.
void CopyToScreen(const Surface& from, Rect area, SDL_Surface* to, int zoom = 1);

// The area of the screen that shows `area` of the picture at `zoom`.
Rect Zoomed(Rect area, int zoom);

}  // namespace platform
