/*
 * Runs a Window's life cycle, placement, zoom and painting. Controls live in controls_ in stacking
 * order. repaint only widens dirty_, and the event loop later calls paintPending, which composes
 * that area into canvas_ and presents it. Presenting uses the X server's XRenderScreen when one
 * could be made, and otherwise copies into SDL's window surface, enlarging it in software.
 */
#include "platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "platform/event_loop.h"
#include "platform/screen_copy.h"
#include "platform/window_manager.h"
#include "platform/zoom.h"

namespace platform {

namespace {

constexpr const char* kDesktopTitle = "gloomtide";

// Only the drag area is a caption, and only for the left button: SDL asks
// on every press, so the button state is checked here too.
SDL_HitTestResult HitTest(SDL_Window* sdlWindow, const SDL_Point* point, void* data) {
  // data is the Window handed to SDL by the constructor, so zoom and drag area are read live.
  const auto* window = static_cast<const Window*>(data);
  // SDL gives window pixels; dividing by the zoom matches them to dragArea, which is in picture
  // pixels.
  const int x = Unzoom(point->x, window->zoom()), y = Unzoom(point->y, window->zoom());
  if (!window->windowManagerMoves() || !Contains(window->dragArea(), x, y)) {
    return SDL_HITTEST_NORMAL;
  }
  const PointerState pointer = QueryPointer(sdlWindow);
  return pointer.leftHeld && !pointer.otherHeld ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
}

}  // namespace

Window::Window(EventLoop& loop, int width, int height)
    : loop_(loop), width_(width), height_(height), zoom_(loop.zoom()), canvas_(width, height) {
  window_ = SDL_CreateWindow(kDesktopTitle, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width * zoom_,
                             height * zoom_, SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
  // Nothing else is acquired yet, so throwing here leaks nothing.
  if (!window_) throw std::runtime_error(std::string("Cannot open a window: ") + SDL_GetError());
  id_ = SDL_GetWindowID(window_);
  // Null when the window is not on X11 or the server lacks what it needs; present then falls back
  // to the SDL surface.
  server_ = XRenderScreen::For(window_, width, height);
  if (server_) server_->setZoom(zoom_);
  SDL_SetWindowHitTest(window_, &HitTest, this);
  // Registered last, so the loop only ever sees a fully built window.
  loop_.attach(*this);
}

Window::~Window() {
  loop_.detach(*this);
  if (active_) SDL_StopTextInput();
  // The server's picture of the window is freed while that window still exists.
  server_.reset();
  SDL_DestroyWindow(window_);
}

void Window::attach(std::unique_ptr<Control> control) {
  control->window_ = this;
  // The first control that takes focus gets it; later additions do not take it away.
  if (!focus_ && control->takesFocus()) focus_ = control.get();
  repaint(control->bounds());
  controls_.push_back(std::move(control));
}

// SDL returns a negative index on failure; that is read as display 0.
int Window::display() const { return std::max(SDL_GetWindowDisplayIndex(window_), 0); }

Rect Window::usableArea() const {
  SDL_Rect area{0, 0, 0, 0};
  // Falls back to the whole display when the usable bounds are unavailable.
  if (SDL_GetDisplayUsableBounds(display(), &area) != 0) SDL_GetDisplayBounds(display(), &area);
  return {area.x, area.y, area.w, area.h};
}

void Window::setZoom(int factor) {
  factor = std::clamp(factor, kMinZoom, kMaxZoom);
  if (factor == zoom_) return;
  const Point at = position();
  // The old on-screen size, at the previous zoom.
  const Rect before{at.x, at.y, width_ * zoom_, height_ * zoom_};
  zoom_ = factor;
  if (server_) server_->setZoom(zoom_);
  const Rect after = ResizeAroundCentre(before, width_ * zoom_, height_ * zoom_, usableArea());
  SDL_SetWindowSize(window_, after.w, after.h);
  // An unplaced window is left for show() to centre.
  if (placed_) moveTo({after.x, after.y});
  repaint();
}

void Window::show() {
  if (!placed_) {
    SDL_Rect screen{0, 0, 0, 0};
    SDL_GetDisplayBounds(display(), &screen);
    // For example, a display at x 0 that is 1920 wide, with a window 320 wide at zoom 3 (960),
    // gives x = 480. A window wider than its display keeps its left edge on screen.
    moveTo({std::max(screen.x, screen.x + (screen.w - width_ * zoom_) / 2),
            std::max(screen.y, screen.y + (screen.h - height_ * zoom_) / 2)});
  }
  SDL_ShowWindow(window_);
  shown_ = true;
  // Asked at every showing, since a window manager may have started or stopped since the last one.
  windowManagerMoves_ = HasWindowManager(window_);
  if (focus_) focus_->shownFocused();
  repaint();
  activate();
}

void Window::hide() {
  if (!shown_) return;
  // A drag or capture in progress is dropped, so no release is awaited while hidden.
  selfMoving_ = false;
  captured_ = nullptr;
  mouseLeft();
  SDL_HideWindow(window_);
  shown_ = false;
  setActive(false);
}

Point Window::position() const {
  Point p;
  SDL_GetWindowPosition(window_, &p.x, &p.y);
  return p;
}

void Window::moveTo(Point topLeft) {
  SDL_SetWindowPosition(window_, topLeft.x, topLeft.y);
  placed_ = true;
}

void Window::activate() {
  if (!shown_) return;
  SDL_RaiseWindow(window_);
  SDL_SetWindowInputFocus(window_);  // for when no window manager does it
}

void Window::setActive(bool active) {
  // Unchanged activity is ignored, so controls are not told twice.
  if (active == active_) return;
  active_ = active;
  if (focus_) focus_->activeChanged(active);
}

void Window::focus(Control& control) {
  if (focus_ == &control) return;
  // While the window is inactive, a focus change tells neither control anything.
  if (focus_ && active_) focus_->activeChanged(false);
  focus_ = &control;
  if (active_) focus_->activeChanged(true);
}

void Window::repaint() { dirty_ = {0, 0, width_, height_}; }

// Clipped to the picture and then united; on a 320x200 picture, {-10,0,20,20} adds {0,0,10,20}.
void Window::repaint(Rect area) { dirty_ = Unite(dirty_, Intersect(area, {0, 0, width_, height_})); }

void Window::repaintNow(Rect area) {
  area = Intersect(area, {0, 0, width_, height_});
  if (IsEmpty(area)) return;
  compose(area);
  present(area);
}

void Window::paintPending() {
  if (IsEmpty(dirty_)) return;
  const Rect area = dirty_;
  // Cleared before composing, so repaints asked for during painting wait for the next round.
  dirty_ = {};
  compose(area);
  present(area);
}

void Window::compose(Rect area) {
  // Start from the topmost control that hides everything beneath the area:
  // a repaint of the board then skips the frame and panel under it.
  std::size_t first = 0;
  for (std::size_t i = controls_.size(); i-- > 0;) {
    if (controls_[i]->visible() && controls_[i]->covers(area)) {
      first = i;
      break;
    }
  }
  for (std::size_t i = first; i < controls_.size(); ++i) {
    const auto& control = controls_[i];
    if (!control->visible()) continue;
    const Rect part = Intersect(area, control->bounds());
    // Each control paints only its own part of the area.
    if (!IsEmpty(part)) control->paint(canvas_, part);
  }
}

void Window::present(Rect area) {
  // The canvas is still composed while the window is hidden; only the copy to the screen is
  // skipped.
  if (!shown_) return;
  if (server_) {
    server_->present(canvas_, area);
    return;
  }
  SDL_Surface* screen = SDL_GetWindowSurface(window_);
  if (!screen) return;
  CopyToScreen(canvas_, area, screen, zoom_);
  // The area is scaled to screen pixels and clipped to the surface: at zoom 3, {10,10,5,5} becomes
  // {30,30,15,15}.
  const Rect shown = Intersect(Zoomed(area, zoom_), {0, 0, screen->w, screen->h});
  if (IsEmpty(shown)) return;
  const SDL_Rect rect{shown.x, shown.y, shown.w, shown.h};
  SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
}

void Window::waitForDisplay() {
  // SDL's own surface update already waits.
  if (server_) server_->finish();
}

}  // namespace platform
