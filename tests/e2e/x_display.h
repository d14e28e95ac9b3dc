#pragma once
// A private X server (Xvfb) for one test, with an optional window manager,
// and what a test reads from it: top-level windows and screenshots.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/child_process.h"

struct _XDisplay;

namespace e2e {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};

// Pixels copied from the screen; (0, 0) is the top-left of the copied area.
struct Image {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;
  Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // How many pixels of `area` (clipped to the image) have this colour.
  int count(Rect area, Rgb colour) const;
  friend bool operator==(const Image&, const Image&) = default;
};

// A top-level window as the desktop sees it.
struct TopWindow {
  unsigned long id = 0;  // the client window, not a manager's frame
  std::string name;      // _NET_WM_NAME, else WM_NAME
  std::string resName, resClass;
  Rect bounds;  // on the screen
  bool viewable = false;
};

class XDisplay {
 public:
  struct Options {
    int width = 1024, height = 768;
    bool windowManager = false;
  };
  explicit XDisplay(Options options);
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  // ":N", for the DISPLAY of the programs under test.
  const std::string& name() const { return name_; }
  int width() const { return options_.width; }
  int height() const { return options_.height; }

  std::vector<TopWindow> windows();
  // Whether the top-level window `id` is on the screen now.
  bool viewable(unsigned long id);
  Image grab(Rect area);

  // The X server dies at once, as in a crash, and its window manager with
  // it; windows() and grab() find nothing from then on.
  void killServer();

 private:
  Options options_;
  std::string name_;
  ChildProcess server_;
  ChildProcess manager_;
  _XDisplay* display_ = nullptr;
};

}  // namespace e2e
