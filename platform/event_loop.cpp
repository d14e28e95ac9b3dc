#include "platform/event_loop.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/window.h"
#include "platform/zoom.h"

namespace platform {

namespace {

constexpr int kIdleWaitMs = 1000;  // an upper bound only; events and ticks wake us

std::uint32_t RegisterTickEvent() {
  const Uint32 type = SDL_RegisterEvents(1);
  if (type == static_cast<Uint32>(-1)) throw std::runtime_error("No room for the timer's event");
  return type;
}

// The window an event belongs to, or 0 for events of no window.
std::uint32_t WindowIdOf(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT: return event.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return event.key.windowID;
    case SDL_TEXTEDITING: return event.edit.windowID;
    case SDL_TEXTINPUT: return event.text.windowID;
    case SDL_MOUSEMOTION: return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return event.button.windowID;
    case SDL_MOUSEWHEEL: return event.wheel.windowID;
    default: return 0;
  }
}

}  // namespace

EventLoop::EventLoop(std::chrono::milliseconds tickInterval) : timer_(RegisterTickEvent(), tickInterval) {}

EventLoop::~EventLoop() { timer_.setEnabled(false); }

void EventLoop::setZoom(int factor) {
  zoom_ = std::clamp(factor, kMinZoom, kMaxZoom);
  for (Window* window : windows_) window->setZoom(zoom_);
}

void EventLoop::attach(Window& window) { windows_.push_back(&window); }

void EventLoop::detach(Window& window) {
  std::erase(windows_, &window);
  if (modal_ == &window) modal_ = nullptr;
}

Window* EventLoop::find(std::uint32_t windowId) const {
  for (Window* window : windows_) {
    if (window->id() == windowId) return window;
  }
  return nullptr;
}

void EventLoop::removeSource(LoopSource& source) { std::erase(sources_, &source); }

void EventLoop::run() {
  while (!quitting_) waitAndDispatch();
}

void EventLoop::pumpPending() {
  // Not SDL_PollEvent: it stops at a marker an earlier poll may have left
  // in the queue, leaving the events behind it for later.
  timer_.fireIfDue();
  pollSources();
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    dispatch(event);
  }
  paintPending();
}

void EventLoop::waitAndDispatch() {
  paintPending();
  runAfterFirstFrame();
  timer_.fireIfDue();
  pollSources();
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, millisecondsToWait())) dispatch(event);
}

void EventLoop::pollSources() {
  // Copies, as with the windows: a handler may sign sources in.
  const std::vector<LoopSource*> sources = sources_;
  for (LoopSource* source : sources) source->poll();
}

// Until the next event, the next tick or the next time a source needs the
// loop, whichever comes first.
int EventLoop::millisecondsToWait() {
  int wait = kIdleWaitMs;
  const auto bound = [&wait](int due) {
    if (due >= 0) wait = std::min(wait, due);
  };
  bound(timer_.millisecondsUntilDue());
  for (const LoopSource* source : sources_) bound(source->millisecondsUntilDue());
  return wait;
}

void EventLoop::runAfterFirstFrame() {
  // Called right after the pending repaints went on screen: once the main
  // window is shown, its first frame is among them.
  const Window* main = mainWindow();
  if (afterFirstFrame_.empty() || !main || !main->shown()) return;
  const std::vector<std::function<void()>> jobs = std::exchange(afterFirstFrame_, {});
  for (const auto& job : jobs) job();
}

void EventLoop::paintPending() {
  // Hidden windows wait: showing one repaints it whole, and a dialog that
  // may never show need not open its fonts. A copy: a repaint never adds
  // windows, but stay safe against it.
  const std::vector<Window*> windows = windows_;
  for (Window* window : windows) {
    if (window->shown()) window->paintPending();
  }
}

void EventLoop::dispatch(const SDL_Event& event) {
  if (event.type == timer_.eventType()) {
    timer_.delivered();
    if (onTick) onTick();
    return;
  }
  if (event.type == SDL_QUIT) {
    if (onQuit)
      onQuit();
    else if (Window* main = mainWindow(); main && main->onCloseRequest)
      main->onCloseRequest();
    return;
  }
  Window* target = find(WindowIdOf(event));
  if (!target) {
    const std::vector<LoopSource*> sources = sources_;
    for (LoopSource* source : sources) source->handle(event);
    return;
  }
  if (modal_ && target != modal_ && !allowedWhileModal(event, *target)) return;
  target->handle(event);
}

// While a modal window is up, the others only repaint; a click on them or
// their activation puts the modal window back in front.
bool EventLoop::allowedWhileModal(const SDL_Event& event, Window& /*target*/) {
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    modal_->activate();
    return false;
  }
  if (event.type != SDL_WINDOWEVENT) return false;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: modal_->activate(); return false;
    case SDL_WINDOWEVENT_CLOSE: return false;
    default: return true;  // exposes, moves, focus loss, pointer leaving
  }
}

Window* EventLoop::keyboardWindow() const {
  SDL_Window* focused = SDL_GetKeyboardFocus();
  for (Window* window : windows_) {
    if (window->active() || (focused && SDL_GetWindowID(focused) == window->id())) return window;
  }
  return nullptr;
}

void EventLoop::runModal(Window& dialog, const std::function<bool()>& finished) {
  Window* const previous = keyboardWindow();
  Window* const outerModal = modal_;
  modal_ = &dialog;
  dialog.show();
  if (Window* main = mainWindow(); main && main != &dialog) {
    SDL_Window* owner = SDL_GetWindowFromID(main->id());
    SDL_Window* self = SDL_GetWindowFromID(dialog.id());
    SDL_SetWindowModalFor(self, owner);
  }
  while (!finished() && !quitting_) waitAndDispatch();
  modal_ = outerModal;
  dialog.hide();
  Window* const back = previous && previous != &dialog ? previous : mainWindow();
  if (back && back != &dialog && back->shown()) back->activate();
}

}  // namespace platform
