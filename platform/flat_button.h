#pragma once
// A flat tool button: no face and no border of its own; a thin raised edge
// while the pointer rests on it, a sunken one while it is held down. Its
// glyph's bottom-left pixel colour is see-through.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/control.h"
#include "platform/keys.h"
#include "platform/surface.h"
#include "platform/text.h"

namespace platform {

struct ButtonCaption {
  std::string text;
  std::shared_ptr<const Font> font;
  Rgb colour{0, 0, 0};
};

class FlatButton : public Control {
 public:
  FlatButton(Rect bounds, std::optional<Surface> glyph, ButtonCaption caption = {});

  // A left press and a release inside the button.
  std::function<void()> onClick;

  void paint(Surface& canvas, Rect clip) const override;
  void mouseDown(MouseButton button, int x, int y) override;
  void mouseUp(MouseButton button, int x, int y) override;
  void mouseMove(int x, int y) override;
  void mouseLeave() override;

 private:
  bool down() const { return tracking_ && hot_; }
  void setHot(bool hot);
  void paintEdge(Surface& canvas, Rect clip, bool sunken) const;

  std::optional<Surface> glyph_;
  ButtonCaption caption_;
  bool hot_ = false;
  bool tracking_ = false;
};

}  // namespace platform
