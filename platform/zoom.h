#pragma once
// Whole-number zoom. A window is composed at its own size and shown
// enlarged by a whole factor: every pixel of its picture becomes a block of
// factor x factor pixels on the screen, and pointer positions are mapped
// back to picture pixels. These are the rules for choosing the factor and
// for placing a window whose factor changes.

#include <optional>

#include "platform/surface.h"

namespace platform {

inline constexpr int kMinZoom = 1;
inline constexpr int kMaxZoom = 8;

bool IsZoom(int factor);

// The factor a window `height` pixels high opens at by default on a display
// whose usable area is `usableHeight` high: the largest that keeps it within
// two fifths of that height, so that a small window grows only on large
// screens; never below kMinZoom nor above kMaxZoom.
int DefaultZoom(int height, int usableHeight);

// The largest factor at which a window of `width` x `height` fits within
// `usable` (kMinZoom when even that does not fit).
int LargestZoom(int width, int height, Rect usable);

// The factor to open at: `asked` for this run when given, else the
// player's `saved` choice (when it is a factor at all) as far as `largest`
// allows, else `byDefault`.
int OpeningZoom(std::optional<int> asked, std::optional<int> saved, int largest, int byDefault);

// A window pixel (0, 1, ...) to the picture pixel it shows: rounded down,
// so positions left of or above the window stay outside it.
int Unzoom(int windowPixel, int factor);

// Where a window at `onScreen` goes when its size becomes `width` x
// `height`: around the same centre (so that growing and shrinking again
// puts it back where it was), then moved just enough to lie within `usable`
// where it fits there.
Rect ResizeAroundCentre(Rect onScreen, int width, int height, Rect usable);

}  // namespace platform
