#pragma once
// Brings up SDL's video and events for the life of the program and takes
// them down at the end. Create one before any window.

#include <stdexcept>

namespace platform {

// No window system could be reached: there is nowhere to show a window,
// nor a message box.
class NoDisplay : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Video {
 public:
  // Uses the driver that SDL_VIDEODRIVER names, if it is set; otherwise
  // only a real window system (X11 or Wayland), never one of SDL's
  // invisible drivers. Throws NoDisplay, with a one-line message, when
  // video cannot start.
  Video();
  ~Video();
  Video(const Video&) = delete;
  Video& operator=(const Video&) = delete;
};

}  // namespace platform
