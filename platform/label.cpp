#include "platform/label.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace platform {

Label::Label(Rect bounds, LabelStyle style, std::string text)
    : Control(bounds), style_(std::move(style)), text_(std::move(text)) {
  fitWidth();
}

void Label::setText(std::string text) {
  if (text == text_) return;
  repaint();  // the old text's area
  text_ = std::move(text);
  fitWidth();
  repaint();
}

std::vector<std::string> Label::lines() const {
  std::vector<std::string> result;
  std::string::size_type start = 0;
  for (;;) {
    const auto end = text_.find('\r', start);
    result.push_back(text_.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // A closing "\r" ends the last line; it does not start an empty one.
  if (result.size() > 1 && result.back().empty()) result.pop_back();
  return result;
}

void Label::fitWidth() {
  if (!style_.widthFollowsText || !style_.font) return;
  int width = 0;
  for (const auto& line : lines()) width = std::max(width, style_.font->textWidth(line));
  Rect b = bounds();
  switch (style_.align) {
    case Align::Left: break;
    case Align::Right: b.x += b.w - width; break;
    case Align::Centre: b.x += (b.w - width) / 2; break;
  }
  b.w = width;
  setBounds(b);
}

void Label::paint(Surface& canvas, Rect clip) const {
  const Rect b = bounds();
  const Rect area = Intersect(b, clip);
  if (IsEmpty(area) || !style_.font || text_.empty()) return;
  const auto all = lines();
  const int lineHeight = style_.font->lineHeight();
  int top = b.y;
  if (style_.centreVertically) top += (b.h - lineHeight * static_cast<int>(all.size())) / 2;

  // The text is drawn on a copy of the area beneath and only the area is
  // put back, so glyphs never spill past the label or the clip.
  Surface scratch(area.w, area.h);
  scratch.transfer(0, 0, canvas, area);
  for (std::size_t i = 0; i < all.size(); ++i) {
    const int width = style_.font->textWidth(all[i]);
    int x = b.x;
    if (style_.align == Align::Right) x = b.x + b.w - width;
    if (style_.align == Align::Centre) x = b.x + (b.w - width) / 2;
    const int y = top + static_cast<int>(i) * lineHeight;
    style_.font->draw(scratch, x - area.x, y - area.y, all[i], style_.colour);
  }
  canvas.transfer(area.x, area.y, scratch, {0, 0, area.w, area.h});
}

void Label::mouseDown(MouseButton button, int x, int y) {
  if (onMouseDown) onMouseDown(button, x - bounds().x, y - bounds().y);
}

}  // namespace platform
