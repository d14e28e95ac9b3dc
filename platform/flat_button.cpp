/*
 * Paints a flat button and tracks the left mouse button over it. paint centres an optional glyph
 * and caption in the bounds. It then draws a raised edge when hot_ is set, or a sunken one while
 * down() holds, that is while tracking_ and hot_ are both true. mouseDown starts tracking,
 * mouseMove and mouseLeave update hot_, and mouseUp ends tracking and calls onClick only on a
 * release inside.
 */
#include "platform/flat_button.h"

#include <utility>

namespace platform {

namespace {

constexpr Rgb kHighlight{255, 255, 255};
constexpr Rgb kShadow{128, 128, 128};
constexpr int kGlyphSpacing = 4;  // between the glyph and the caption

// Each fill is cut to the clip, so edge painting never reaches outside the area being repainted.
void Fill(Surface& canvas, Rect area, Rect clip, Rgb colour) { canvas.fill(Intersect(area, clip), colour); }

}  // namespace

FlatButton::FlatButton(Rect bounds, std::optional<Surface> glyph, ButtonCaption caption)
    : Control(bounds), glyph_(std::move(glyph)), caption_(std::move(caption)) {}

void FlatButton::paintEdge(Surface& canvas, Rect clip, bool sunken) const {
  const Rect b = bounds();
  const Rgb topLeft = sunken ? kShadow : kHighlight;
  const Rgb bottomRight = sunken ? kHighlight : kShadow;
  Fill(canvas, {b.x, b.y, b.w, 1}, clip, topLeft);
  Fill(canvas, {b.x, b.y, 1, b.h}, clip, topLeft);
  Fill(canvas, {b.x, b.y + b.h - 1, b.w, 1}, clip, bottomRight);
  Fill(canvas, {b.x + b.w - 1, b.y, 1, b.h}, clip, bottomRight);
}

void FlatButton::paint(Surface& canvas, Rect clip) const {
  const Rect b = bounds();
  clip = Intersect(clip, b);
  if (IsEmpty(clip)) return;
  const bool pressed = down();

  // The glyph and the caption are centred together; a held button shifts
  // them one pixel down and to the right.
  const int glyphWidth = glyph_ ? glyph_->width() : 0;
  const bool hasText = caption_.font && !caption_.text.empty();
  const int textWidth = hasText ? caption_.font->textWidth(caption_.text) : 0;
  const int gap = glyphWidth > 0 && textWidth > 0 ? kGlyphSpacing : 0;
  // For example, b.x 10, b.w 40, a 16-pixel glyph and 12-pixel text give a 4-pixel gap and a
  // 32-pixel group, so x is 14, or 15 when pressed.
  int x = b.x + (b.w - (glyphWidth + gap + textWidth)) / 2 + (pressed ? 1 : 0);
  const int shift = pressed ? 1 : 0;

  if (glyph_ && glyph_->width() > 0 && glyph_->height() > 0) {
    // The colour of the glyph's bottom-left pixel is passed as the key, so that colour is left
    // unpainted.
    const Rgb key = glyph_->pixel(0, glyph_->height() - 1);
    const int y = b.y + (b.h - glyph_->height()) / 2 + shift;
    DrawPicture(canvas, x, y, *glyph_, {0, 0, glyph_->width(), glyph_->height()}, key, clip);
    x += glyphWidth + gap;
  }
  if (hasText) {
    const int y = b.y + (b.h - caption_.font->lineHeight()) / 2 + shift;
    // Text is drawn onto a copy of the clipped area and only that area is put back, so glyphs
    // cannot spill past the clip.
    Surface scratch(clip.w, clip.h);
    scratch.transfer(0, 0, canvas, clip);
    caption_.font->draw(scratch, x - clip.x, y - clip.y, caption_.text, caption_.colour);
    canvas.transfer(clip.x, clip.y, scratch, {0, 0, clip.w, clip.h});
  }
  // The edge is painted last so it lies over the glyph and the text.
  if (pressed) {
    paintEdge(canvas, clip, true);
  } else if (hot_) {
    paintEdge(canvas, clip, false);
  }
}

void FlatButton::setHot(bool hot) {
  if (hot == hot_) return;
  hot_ = hot;
  repaint();
}

void FlatButton::mouseDown(MouseButton button, int x, int y) {
  if (button != MouseButton::Left) return;
  tracking_ = true;
  hot_ = Contains(bounds(), x, y);
  repaint();
}

void FlatButton::mouseMove(int x, int y) { setHot(Contains(bounds(), x, y)); }

void FlatButton::mouseUp(MouseButton button, int x, int y) {
  if (button != MouseButton::Left || !tracking_) return;
  tracking_ = false;
  hot_ = Contains(bounds(), x, y);
  repaint();
  // Last, since the handler may run a whole modal dialog.
  if (hot_ && onClick) onClick();
}

void FlatButton::mouseLeave() {
  // While tracking, hot_ is left as it is, so the button keeps its state until mouseMove or
  // mouseUp changes it.
  if (!tracking_) setHot(false);
}

}  // namespace platform
