#pragma once
// The pieces a window is made of. None is a system window: each draws onto
// its window's picture, in the order the controls were added.

#include <optional>
#include <string>

#include "platform/keys.h"
#include "platform/surface.h"

namespace platform {

class Window;

bool Contains(Rect r, int x, int y);
Rect Intersect(Rect a, Rect b);
Rect Unite(Rect a, Rect b);  // the smallest rectangle holding both; empty ones ignored
bool IsEmpty(Rect r);

class Control {
 public:
  explicit Control(Rect bounds) : bounds_(bounds) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Rect bounds() const { return bounds_; }
  void setBounds(Rect bounds);
  bool visible() const { return visible_; }
  void setVisible(bool visible);
  // Asks the window to repaint this control when its loop is next idle.
  void repaint();
  // Puts this control's area on screen before returning.
  void repaintNow();
  // The same for `part` of it only, in the control's own coordinates.
  void repaintNow(Rect part);

  // Draws the part of the control inside `clip` (window coordinates) onto
  // the window's picture.
  virtual void paint(Surface& canvas, Rect clip) const = 0;
  // Whether painting covers every pixel of `area`, hiding what lies beneath.
  virtual bool covers(Rect /*area*/) const { return false; }

  // Input, in window coordinates. A control that took a mouse press also
  // gets the moves and the release that follow it, wherever they happen.
  virtual bool takesFocus() const { return false; }
  virtual void mouseDown(MouseButton, int /*x*/, int /*y*/) {}
  virtual void mouseUp(MouseButton, int /*x*/, int /*y*/) {}
  virtual void mouseMove(int /*x*/, int /*y*/) {}
  virtual void mouseLeave() {}
  virtual void keyDown(Key, bool /*repeat*/) {}
  virtual void textInput(const std::string& /*utf8*/) {}
  // The window was shown with this control focused.
  virtual void shownFocused() {}
  // Whether keys reach this control now changed (focus or window activation).
  virtual void activeChanged(bool /*active*/) {}

 protected:
  Window* window() const { return window_; }

 private:
  friend class Window;
  Rect bounds_;
  bool visible_ = true;
  Window* window_ = nullptr;
};

// Shows a picture it owns, at its top-left corner, clipped to its bounds.
class Image : public Control {
 public:
  // The picture starts black at the size of the bounds.
  explicit Image(Rect bounds);
  Image(Rect bounds, Surface picture);

  // Draw into this, then call repaint() or repaintNow().
  Surface& picture() { return picture_; }
  const Surface& picture() const { return picture_; }
  void setPicture(Surface picture);
  // Pixels of this colour are not drawn, so what lies beneath shows.
  void setSeeThrough(std::optional<Rgb> colour);

  void paint(Surface& canvas, Rect clip) const override;
  bool covers(Rect area) const override;

 private:
  Surface picture_;
  std::optional<Rgb> seeThrough_;
};

// Copies `from` of `source` to (x, y) of `canvas`, leaving out pixels of the
// `key` colour when there is one, and only inside `clip`.
void DrawPicture(Surface& canvas, int x, int y, const Surface& source, Rect from, std::optional<Rgb> key, Rect clip);

}  // namespace platform
