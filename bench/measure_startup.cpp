// Start-up time of windowed programs on the X display of DISPLAY: from the
// exec of the program to its window being mapped, and to the first picture
// being on screen (a red pixel of the painted frame). Starts each program
// once to warm the caches, then RUNS times more, taking the programs in
// turn so that a busy moment of the machine hits them alike, and prints
// every run and the medians of each program.
//
//   measure_startup RUNS PROGRAM [PROGRAM...]
//
// The window watched is the first top-level window of 120 x 267 pixels
// mapped after the start; the pixel (2, 130) of its frame turns red once
// the first frame is on screen.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWindowWidth = 120;
constexpr int kWindowHeight = 267;
constexpr auto kGiveUp = std::chrono::seconds(10);

constexpr int kPixelX = 2;
constexpr int kPixelY = 130;

struct Times {
  double mappedMs = 0;
  double frameMs = 0;
};

// The window may vanish or not be viewable yet while we look at it.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool IsFrameRed(Display* display, Window window, int x, int y) {
  XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return false;
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  const unsigned red = (pixel >> 16) & 0xff, green = (pixel >> 8) & 0xff, blue = pixel & 0xff;
  return red >= 200 && green <= 80 && blue <= 80;
}

// Waits for the next event up to the deadline; false when the time is up.
bool NextEvent(Display* display, XEvent& event, Clock::time_point deadline) {
  while (XPending(display) == 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left.count()));
  }
  XNextEvent(display, &event);
  return true;
}

pid_t Launch(const char* program) {
  const pid_t child = fork();
  if (child == 0) {
    execl(program, program, static_cast<char*>(nullptr));
    std::perror("measure_startup: exec");
    _exit(127);
  }
  return child;
}

void Stop(pid_t child) {
  kill(child, SIGTERM);
  int status = 0;
  for (int i = 0; i < 300; ++i) {
    if (waitpid(child, &status, WNOHANG) == child) return;
    usleep(10000);
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
}

std::optional<Times> MeasureOnce(Display* display, const char* program) {
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, True);  // forget the events of earlier runs

  const Clock::time_point start = Clock::now();
  const Clock::time_point deadline = start + kGiveUp;
  const pid_t child = Launch(program);
  if (child < 0) return std::nullopt;

  // Every window of the right size is a candidate: SDL may destroy its
  // window and make another (for a different visual) even after mapping, so
  // the window watched is the one mapped last.
  std::vector<Window> candidates;
  Window window = None;
  std::optional<Times> times;
  auto handle = [&](const XEvent& event) {
    if (event.type == CreateNotify && event.xcreatewindow.parent == root && event.xcreatewindow.width == kWindowWidth &&
        event.xcreatewindow.height == kWindowHeight) {
      const Window created = event.xcreatewindow.window;
      candidates.push_back(created);
      // A window manager reparents it: follow its own map from here on.
      XSelectInput(display, created, StructureNotifyMask);
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display, created, &attributes) && attributes.map_state != IsUnmapped) {
        window = created;
      }
    } else if (event.type == MapNotify &&
               std::find(candidates.begin(), candidates.end(), event.xmap.window) != candidates.end()) {
      window = event.xmap.window;
    }
    if (window != None && !times) times = Times{MsSince(start), 0};
  };

  XEvent event;
  bool framed = false;
  while (!framed && Clock::now() < deadline) {
    if (window == None) {
      if (NextEvent(display, event, deadline)) handle(event);
      continue;
    }
    while (XPending(display) > 0) {
      XNextEvent(display, &event);
      handle(event);
    }
    framed = IsFrameRed(display, window, kPixelX, kPixelY);
  }
  if (framed) {
    times->frameMs = MsSince(start);
  } else {
    times.reset();
  }
  XSelectInput(display, root, NoEventMask);
  for (Window candidate : candidates) XSelectInput(display, candidate, NoEventMask);
  XSync(display, True);
  Stop(child);
  return times;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s RUNS PROGRAM [PROGRAM...]\n", argv[0]);
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  const std::vector<const char*> programs(argv + 2, argv + argc);
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "measure_startup: cannot open the X display\n");
    return 1;
  }
  XSetErrorHandler(&IgnoreErrors);

  std::vector<std::vector<double>> mapped(programs.size()), frames(programs.size());
  for (int run = 0; run <= runs; ++run) {  // run 0 warms up and is not counted
    for (std::size_t p = 0; p < programs.size(); ++p) {
      const std::optional<Times> times = MeasureOnce(display, programs[p]);
      usleep(100000);  // let the last run's exit settle
      if (!times) {
        std::fprintf(stderr, "measure_startup: %s, run %d: no window or no frame within %lld s\n", programs[p], run,
                     static_cast<long long>(kGiveUp.count()));
        continue;
      }
      if (run == 0) continue;
      std::printf("%s run %2d: mapped %7.1f ms, first frame %7.1f ms\n", programs[p], run, times->mappedMs,
                  times->frameMs);
      mapped[p].push_back(times->mappedMs);
      frames[p].push_back(times->frameMs);
    }
  }
  XCloseDisplay(display);
  int status = 0;
  for (std::size_t p = 0; p < programs.size(); ++p) {
    if (frames[p].empty()) {
      status = 1;
      continue;
    }
    std::printf("median %s: mapped %.1f ms, first frame %.1f ms (%zu runs); fastest first frame %.1f ms\n", programs[p],
                Median(mapped[p]), Median(frames[p]), frames[p].size(),
                *std::min_element(frames[p].begin(), frames[p].end()));
  }
  return status;
}
