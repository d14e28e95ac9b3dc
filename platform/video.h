#pragma once
// Brings up SDL's video and events for the life of the program and takes
// them down at the end. Create one before any window.

namespace platform {

class Video {
 public:
  // Throws std::runtime_error with SDL's message when video cannot start
  // (for instance with no display to talk to).
  Video();
  ~Video();
  Video(const Video&) = delete;
  Video& operator=(const Video&) = delete;
};

}  // namespace platform
