#pragma once
// A single-line edit box: white, with a thin sunken border, a steady caret
// and an optional limit on the number of characters. Text arrives as typed
// characters (no input-method composition).

#include <cstddef>
#include <memory>
#include <string>

#include "platform/control.h"
#include "platform/keys.h"
#include "platform/surface.h"
#include "platform/text.h"

namespace platform {

class EditBox : public Control {
 public:
  EditBox(Rect bounds, std::shared_ptr<const Font> font, Rgb colour = {0, 0, 0});

  std::string text() const;
  void setText(const std::string& utf8);
  // 0 means no limit. Characters beyond the limit are refused.
  void setMaxLength(std::size_t characters) { maxLength_ = characters; }
  void selectAll();
  // The selected characters, as [start, end).
  std::size_t selectionStart() const;
  std::size_t selectionEnd() const;
  std::size_t caret() const { return caret_; }

  bool takesFocus() const override { return true; }
  void paint(Surface& canvas, Rect clip) const override;
  void keyDown(Key key, bool repeat) override;
  void textInput(const std::string& utf8) override;
  void mouseDown(MouseButton button, int x, int y) override;
  void shownFocused() override { selectAll(); }
  void activeChanged(bool active) override;

 private:
  bool hasSelection() const { return anchor_ != caret_; }
  void eraseSelection();
  void moveCaret(std::size_t to);
  int textX(std::size_t characters) const;

  std::shared_ptr<const Font> font_;
  Rgb colour_;
  std::u32string text_;
  std::size_t maxLength_ = 0;
  std::size_t caret_ = 0;
  std::size_t anchor_ = 0;  // the other end of the selection
  bool active_ = false;
};

}  // namespace platform
