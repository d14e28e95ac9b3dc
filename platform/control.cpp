/*
 * Gives rectangle arithmetic, controls that ask their window to repaint their own bounds, and a
 * picture-showing control. Setters change state and then queue a repaint of the area. Image::paint
 * and EditBox-style drawing meet in DrawPicture, which clips a source rectangle to both the source
 * and the caller's clip before copying.
 */
#include "platform/control.h"

#include <algorithm>
#include <utility>

#include "platform/window.h"

namespace platform {

bool IsEmpty(Rect r) { return r.w <= 0 || r.h <= 0; }

// Right and bottom edges are excluded: {0,0,10,10} holds (9,9) but not (10,10).
bool Contains(Rect r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

Rect Intersect(Rect a, Rect b) {
  const int left = std::max(a.x, b.x);
  const int top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.w, b.x + b.w);
  const int bottom = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that only touch give an empty result: {0,0,5,5} and {5,0,5,5} have right = left =
  // 5.
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

Rect Unite(Rect a, Rect b) {
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  const int right = std::max(a.x + a.w, b.x + b.w);
  const int bottom = std::max(a.y + a.h, b.y + b.h);
  return {left, top, right - left, bottom - top};
}

void Control::setBounds(Rect bounds) {
  if (bounds == bounds_) return;
  // The old area is repainted before the move so what it leaves uncovered is redrawn too.
  repaint();
  bounds_ = bounds;
  repaint();
}

void Control::setVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  repaint();
}

void Control::repaint() {
  if (window_) window_->repaint(bounds_);
}

void Control::repaintNow() {
  if (window_) window_->repaintNow(bounds_);
}

void Control::repaintNow(Rect part) {
  // `part` is shifted into window coordinates, then clipped to the control: bounds at (10,20) with
  // part {2,3,4,4} gives {12,23,4,4}.
  if (window_) window_->repaintNow(Intersect(bounds_, {bounds_.x + part.x, bounds_.y + part.y, part.w, part.h}));
}

Image::Image(Rect bounds) : Control(bounds), picture_(bounds.w, bounds.h) {}

Image::Image(Rect bounds, Surface picture) : Control(bounds), picture_(std::move(picture)) {}

void Image::setPicture(Surface picture) {
  picture_ = std::move(picture);
  repaint();
}

void Image::setSeeThrough(std::optional<Rgb> colour) {
  seeThrough_ = colour;
  repaint();
}

void Image::paint(Surface& canvas, Rect clip) const {
  const Rect b = bounds();
  DrawPicture(canvas, b.x, b.y, picture_, {0, 0, b.w, b.h}, seeThrough_, clip);
}

bool Image::covers(Rect area) const {
  const Rect b = bounds();
  // A picture smaller than the bounds leaves the rest undrawn, so only the shown part can cover.
  const Rect shown = Intersect(b, {b.x, b.y, picture_.width(), picture_.height()});
  return !seeThrough_ && Intersect(shown, area) == area;
}

void DrawPicture(Surface& canvas, int x, int y, const Surface& source, Rect from, std::optional<Rgb> key, Rect clip) {
  from = Intersect(from, {0, 0, source.width(), source.height()});
  const Rect area = Intersect({x, y, from.w, from.h}, clip);
  if (IsEmpty(area)) return;
  // When the clip cuts the left of the target, the source start moves by the same amount: x = 5
  // and area.x = 8 give sx = from.x + 3.
  const int sx = from.x + (area.x - x);
  const int sy = from.y + (area.y - y);
  if (!key) {
    canvas.transfer(area.x, area.y, source, {sx, sy, area.w, area.h});
    return;
  }
  for (int row = 0; row < area.h; ++row) {
    for (int col = 0; col < area.w; ++col) {
      const Rgb c = source.pixel(sx + col, sy + row);
      // Pixels of the key colour are skipped, leaving the canvas beneath as it was.
      if (!(c == *key)) canvas.setPixel(area.x + col, area.y + row, c);
    }
  }
}

}  // namespace platform
