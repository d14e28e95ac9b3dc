#pragma once
// A borderless top-level window that paints itself from its controls, the
// first added at the bottom. It shows on the desktop as "gloomtide" with the
// game's icon; its caption is window state only and is never drawn.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/control.h"
#include "platform/keys.h"
#include "platform/surface.h"
#include "platform/x_render_screen.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

class EventLoop;
struct IconImage;

struct Point {
  int x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

class Window {
 public:
  // Created hidden. Throws std::runtime_error when SDL cannot make it.
  Window(EventLoop& loop, int width, int height);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Adds a control on top of the others; the window owns it.
  template <class C, class... Args>
  C& add(Args&&... args) {
    auto control = std::make_unique<C>(std::forward<Args>(args)...);
    C& result = *control;
    attach(std::move(control));
    return result;
  }

  // The size of the picture. On the screen the window is zoom() times that.
  int width() const { return width_; }
  int height() const { return height_; }

  // The whole factor the window is shown enlarged by (see zoom.h); it
  // starts at the loop's. Pointer positions reach the callbacks and the
  // controls in picture pixels whatever the factor. A change keeps a placed
  // window's centre, within the usable area of its display.
  int zoom() const { return zoom_; }
  void setZoom(int factor);
  // The part of the display the window is on that windows may use (less
  // panels and docks).
  Rect usableArea() const;

  // Centred on its display at the first showing; later ones keep the place.
  void show();
  void hide();
  bool shown() const { return shown_; }
  Point position() const;
  void moveTo(Point topLeft);
  // Brings the window to the front and gives it the keyboard.
  void activate();
  bool active() const { return active_; }

  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption) { caption_ = std::move(caption); }
  void setIcon(const IconImage& icon);

  // A left press in this area drags the window (with the window manager's
  // own move where there is one); other buttons do nothing there.
  void setDragArea(Rect area) { dragArea_ = area; }
  Rect dragArea() const { return dragArea_; }
  // Whether a window manager runs the drag (checked at each showing).
  bool windowManagerMoves() const { return windowManagerMoves_; }

  // Keys reach these before the focused control.
  std::function<void(Key, bool repeat)> onKeyDown;
  std::function<void(Key)> onKeyUp;
  // A game controller's buttons, while this window takes the player's input
  // (EventLoop::inputWindow); `repeat` marks the repeats of a held button.
  std::function<void(PadButton, bool repeat)> onPadDown;
  std::function<void(PadButton)> onPadUp;
  std::function<void()> onCloseRequest;

  void focus(Control& control);

  // Repaints when the loop is next idle.
  void repaint();
  void repaint(Rect area);
  // Composes `area` from the controls and puts it on screen now.
  void repaintNow(Rect area);
  // Puts `area` of the picture, as last composed, on screen now (enlarged
  // by the zoom): only that area is copied and sent.
  void present(Rect area);
  // Returns once the display has drawn all that was put on screen.
  void waitForDisplay();
  // What the window shows, as last composed.
  const Surface& picture() const { return canvas_; }

  std::uint32_t id() const { return id_; }

  // For the event loop.
  void handle(const SDL_Event& event);
  void paintPending();

 private:
  void attach(std::unique_ptr<Control> control);
  int display() const;
  void compose(Rect area);
  void setActive(bool active);
  Control* controlAt(int x, int y) const;
  void mouseDown(MouseButton button, int x, int y);
  void mouseUp(MouseButton button, int x, int y);
  void mouseMove(int x, int y);
  void mouseLeft();
  void keyDown(std::int32_t keycode, bool repeat);
  void keyUp(std::int32_t keycode);
  void text(const char* utf8);
  void startSelfMove();
  void followSelfMove();

  EventLoop& loop_;
  SDL_Window* window_ = nullptr;
  std::uint32_t id_ = 0;
  int width_;
  int height_;
  int zoom_;
  Surface canvas_;
  std::unique_ptr<XRenderScreen> server_;  // where the X server can zoom for us
  std::vector<std::unique_ptr<Control>> controls_;
  Control* focus_ = nullptr;
  Control* hover_ = nullptr;
  Control* captured_ = nullptr;  // took the last press and gets its release
  Rect dirty_;
  Rect dragArea_;
  std::string caption_;
  bool shown_ = false;
  bool placed_ = false;
  bool active_ = false;
  bool windowManagerMoves_ = false;  // else we move the window ourselves
  bool selfMoving_ = false;
  Point moveStartMouse_;
  Point moveStartWindow_;
};

}  // namespace platform
