#include "platform/zoom.h"

#include <algorithm>

namespace platform {

namespace {

// Moves [start, start + size) just enough to lie within [low, low + room)
// when it fits there; otherwise leaves it.
int Within(int start, int size, int low, int room) {
  if (size > room) return start;
  return std::clamp(start, low, low + room - size);
}

}  // namespace

bool IsZoom(int factor) { return factor >= kMinZoom && factor <= kMaxZoom; }

int DefaultZoom(int height, int usableHeight) {
  if (height <= 0) return kMinZoom;
  // height * k <= usableHeight * 2 / 5, in whole numbers.
  const long long limit = 2LL * std::max(usableHeight, 0);
  const long long k = limit / (5LL * height);
  return static_cast<int>(std::clamp<long long>(k, kMinZoom, kMaxZoom));
}

int LargestZoom(int width, int height, Rect usable) {
  if (width <= 0 || height <= 0) return kMinZoom;
  const int k = std::min(std::max(usable.w, 0) / width, std::max(usable.h, 0) / height);
  return std::clamp(k, kMinZoom, kMaxZoom);
}

int OpeningZoom(std::optional<int> asked, std::optional<int> saved, int largest, int byDefault) {
  if (asked && IsZoom(*asked)) return *asked;
  if (saved && IsZoom(*saved)) return std::min(*saved, std::max(largest, kMinZoom));
  return std::clamp(byDefault, kMinZoom, kMaxZoom);
}

int Unzoom(int windowPixel, int factor) {
  if (factor <= 1) return windowPixel;
  // Division that rounds down, also for positions left of the window.
  return windowPixel >= 0 ? windowPixel / factor : -((-windowPixel + factor - 1) / factor);
}

Rect ResizeAroundCentre(Rect onScreen, int width, int height, Rect usable) {
  // Truncating the halves toward zero makes the step down exactly undo the
  // step up.
  const int x = onScreen.x + (onScreen.w - width) / 2;
  const int y = onScreen.y + (onScreen.h - height) / 2;
  return {Within(x, width, usable.x, usable.w), Within(y, height, usable.y, usable.h), width, height};
}

}  // namespace platform
