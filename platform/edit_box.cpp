#include "platform/edit_box.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "unicode/utf8.h"

namespace platform {

using unicode::DecodeUtf8;
using unicode::EncodeUtf8;

namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kShadow{128, 128, 128};
constexpr Rgb kDarkShadow{64, 64, 64};
constexpr Rgb kLight{212, 208, 200};
constexpr Rgb kSelectionBack{0, 0, 128};
constexpr int kBorder = 2;
constexpr int kMargin = 2;  // between the border and the text

}  // namespace

EditBox::EditBox(Rect bounds, std::shared_ptr<const Font> font, Rgb colour)
    : Control(bounds), font_(std::move(font)), colour_(colour) {}

std::string EditBox::text() const { return EncodeUtf8(text_); }

void EditBox::setText(const std::string& utf8) {
  text_ = DecodeUtf8(utf8);
  caret_ = anchor_ = text_.size();
  repaint();
}

void EditBox::selectAll() {
  anchor_ = 0;
  caret_ = text_.size();
  repaint();
}

std::size_t EditBox::selectionStart() const { return std::min(anchor_, caret_); }
std::size_t EditBox::selectionEnd() const { return std::max(anchor_, caret_); }

void EditBox::eraseSelection() {
  const std::size_t start = selectionStart();
  text_.erase(start, selectionEnd() - start);
  caret_ = anchor_ = start;
}

void EditBox::moveCaret(std::size_t to) {
  caret_ = anchor_ = std::min(to, text_.size());
  repaint();
}

void EditBox::keyDown(Key key, bool /*repeat*/) {
  switch (key) {
    case Key::Backspace:
      if (hasSelection()) {
        eraseSelection();
      } else if (caret_ > 0) {
        text_.erase(--caret_, 1);
        anchor_ = caret_;
      }
      repaint();
      break;
    case Key::Delete:
      if (hasSelection()) {
        eraseSelection();
      } else if (caret_ < text_.size()) {
        text_.erase(caret_, 1);
      }
      repaint();
      break;
    case Key::Left: moveCaret(hasSelection() ? selectionStart() : (caret_ > 0 ? caret_ - 1 : 0)); break;
    case Key::Right: moveCaret(hasSelection() ? selectionEnd() : caret_ + 1); break;
    case Key::Home: moveCaret(0); break;
    case Key::End: moveCaret(text_.size()); break;
    default: break;
  }
}

void EditBox::textInput(const std::string& utf8) {
  for (char32_t c : DecodeUtf8(utf8)) {
    if (unicode::IsControl(c)) continue;
    if (hasSelection()) eraseSelection();
    if (maxLength_ != 0 && text_.size() >= maxLength_) break;
    text_.insert(caret_++, 1, c);
    anchor_ = caret_;
  }
  repaint();
}

int EditBox::textX(std::size_t characters) const {
  const int left = bounds().x + kBorder + kMargin;
  if (!font_) return left;
  return left + font_->textWidth(EncodeUtf8(std::u32string_view(text_).substr(0, characters)));
}

void EditBox::mouseDown(MouseButton button, int x, int /*y*/) {
  if (button != MouseButton::Left) return;
  // The caret goes to the character boundary nearest the press.
  std::size_t best = 0;
  int bestDistance = std::abs(textX(0) - x);
  for (std::size_t i = 1; i <= text_.size(); ++i) {
    const int distance = std::abs(textX(i) - x);
    if (distance < bestDistance) best = i, bestDistance = distance;
  }
  moveCaret(best);
}

void EditBox::activeChanged(bool active) {
  active_ = active;
  if (active) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
  repaint();
}

void EditBox::paint(Surface& canvas, Rect clip) const {
  const Rect b = bounds();
  const Rect area = Intersect(b, clip);
  if (IsEmpty(area)) return;

  // Drawn whole on a scratch picture, so that the border and the text need
  // no clipping of their own; only the asked-for part is copied.
  Surface box(b.w, b.h, kWhite);
  box.fill({0, 0, b.w, 1}, kShadow);
  box.fill({0, 0, 1, b.h}, kShadow);
  box.fill({0, b.h - 1, b.w, 1}, kWhite);
  box.fill({b.w - 1, 0, 1, b.h}, kWhite);
  box.fill({1, 1, b.w - 2, 1}, kDarkShadow);
  box.fill({1, 1, 1, b.h - 2}, kDarkShadow);
  box.fill({1, b.h - 2, b.w - 2, 1}, kLight);
  box.fill({b.w - 2, 1, 1, b.h - 2}, kLight);

  if (font_) {
    // Text must not run onto the border. Within it, the text is centred by
    // the whole height its glyphs can ink, not by its cell: the tails of
    // "g", "j", "p", "q" and "y" reach below the cell, and must neither be
    // cut off nor fall outside the selection, where white ink on white
    // would hide them. The caret spans the same height.
    Surface inside(b.w - 2 * kBorder, b.h - 2 * kBorder, kWhite);
    const int textHeight = font_->inkHeight();
    const int y = std::max(0, (inside.height() - textHeight) / 2);
    const auto x = [&](std::size_t characters) { return textX(characters) - b.x - kBorder; };
    font_->draw(inside, x(0), y, EncodeUtf8(text_), colour_);
    if (hasSelection()) {
      const std::size_t start = selectionStart(), end = selectionEnd();
      inside.fill({x(start), y, x(end) - x(start), textHeight}, kSelectionBack);
      font_->draw(inside, x(start), y, EncodeUtf8(std::u32string_view(text_).substr(start, end - start)), kWhite);
    }
    if (active_) inside.fill({x(caret_), y, 1, textHeight}, colour_);
    box.transfer(kBorder, kBorder, inside, {0, 0, inside.width(), inside.height()});
  }
  canvas.transfer(area.x, area.y, box, {area.x - b.x, area.y - b.y, area.w, area.h});
}

}  // namespace platform
