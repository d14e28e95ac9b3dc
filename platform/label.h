#pragma once
// Transparent text: drawn straight over whatever lies beneath, with "\r"
// starting a new line one line height below the last.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/keys.h"
#include "platform/surface.h"
#include "platform/text.h"

namespace platform {

enum class Align { Left, Right, Centre };

struct LabelStyle {
  std::shared_ptr<const Font> font;
  Rgb colour{255, 255, 255};
  Align align = Align::Left;
  bool centreVertically = false;
  // The width follows the text, the edge given by `align` staying put: the
  // left edge for Left, the right edge for Right, the middle for Centre.
  bool widthFollowsText = false;
};

class Label : public Control {
 public:
  Label(Rect bounds, LabelStyle style, std::string text = {});

  const std::string& text() const { return text_; }
  void setText(std::string text);

  // Any button pressed on the label; (x, y) relative to the label.
  std::function<void(MouseButton, int x, int y)> onMouseDown;

  void paint(Surface& canvas, Rect clip) const override;
  void mouseDown(MouseButton button, int x, int y) override;

 private:
  std::vector<std::string> lines() const;
  void fitWidth();

  LabelStyle style_;
  std::string text_;
};

}  // namespace platform
