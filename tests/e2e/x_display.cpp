/*
 * Starts an Xvfb server on a free display number read back through a pipe, connects to it with
 * Xlib, and can start openbox and wait until it has claimed the screen. windows() walks the tree
 * below the root, looking through manager frames to the client windows, and describes each one.
 * grab() copies a rectangle of the root window into an Image of RGB pixels. killServer and the
 * destructor close the Xlib connection before the processes go; after killServer the connection is
 * null, so windows() is empty and grab() is black.
 */
#include "tests/e2e/x_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

#include "tests/e2e/wait.h"

namespace e2e {

namespace {

// Windows come and go while we look at them: a failed request is no error
// of the test, just a window that is gone.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// Reads until a newline arrives, the writer closes, or kPatience passes; a 100 ms poll timeout
// just loops so that the deadline is checked again. The text before the newline becomes ":N", so
// "12\n" gives ":12". A missing newline or an empty number throws.
std::string ReadDisplayNumber(int fd) {
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, 100) <= 0) continue;
    char buffer[32];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  const auto end = text.find('\n');
  if (end == std::string::npos || end == 0) throw std::runtime_error("Xvfb gave no display number");
  return ":" + text.substr(0, end);
}

// Asks for up to 1024 32-bit units of the property as 8-bit text of the given type. A missing
// property, another type or another format gives nothing. Whatever Xlib returned is freed in every
// case.
std::optional<std::string> TextProperty(Display* display, Window window, const char* property, Atom type) {
  const Atom atom = XInternAtom(display, property, False);
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  std::optional<std::string> text;
  if (XGetWindowProperty(display, window, atom, 0, 1024, False, type, &actual, &format, &count, &remaining, &data) ==
          Success &&
      data && actual == type && format == 8) {
    text = std::string(reinterpret_cast<const char*>(data), count);
  }
  if (data) XFree(data);
  return text;
}

bool IsClient(Display* display, Window window) {
  XClassHint hint{};
  if (XGetClassHint(display, window, &hint)) {
    XFree(hint.res_name);
    XFree(hint.res_class);
    return true;
  }
  // Some windows (SDL's message box among them) have a name, in any
  // encoding, but no class.
  XTextProperty name{};
  const bool named = XGetWMName(display, window, &name) && name.value;
  if (name.value) XFree(name.value);
  return named;
}

// A window whose attributes can no longer be read is skipped. Its position is translated to root
// coordinates, so any frame offset is included.
void Describe(Display* display, Window window, std::vector<TopWindow>& into) {
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, window, &attributes)) return;
  TopWindow top;
  top.id = window;
  top.viewable = attributes.map_state == IsViewable;
  Window child = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &top.bounds.x, &top.bounds.y, &child);
  top.bounds.w = attributes.width;
  top.bounds.h = attributes.height;
  XClassHint hint{};
  if (XGetClassHint(display, window, &hint)) {
    top.resName = hint.res_name ? hint.res_name : "";
    top.resClass = hint.res_class ? hint.res_class : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
  }
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  top.name = TextProperty(display, window, "_NET_WM_NAME", utf8).value_or("");
  XTextProperty name{};
  if (top.name.empty() && XGetWMName(display, window, &name) && name.value) {
    top.name.assign(reinterpret_cast<const char*>(name.value), name.nitems);
  }
  if (name.value) XFree(name.value);
  into.push_back(top);
}

// A window manager puts each client inside a frame of its own: look
// through frames, a few levels deep, for the clients.
void Collect(Display* display, Window parent, int depth, std::vector<TopWindow>& into) {
  Window root = 0, up = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  // depth is how many more levels to look below this one. windows() starts at 3, so clients up to
  // four levels below the root are found.
  if (!XQueryTree(display, parent, &root, &up, &children, &count)) return;
  for (unsigned int i = 0; i < count; ++i) {
    if (IsClient(display, children[i])) {
      Describe(display, children[i], into);
    } else if (depth > 0) {
      Collect(display, children[i], depth - 1, into);
    }
  }
  if (children) XFree(children);
}

// Counts the trailing zero bits of a colour mask so that the masked channel can be shifted down to
// 0–255; a mask of 0xFF0000 gives 16, and a zero mask gives 0.
int Shift(unsigned long mask) {
  int shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

}  // namespace

// The area is clipped to the image first. For example, x -5 and w 10 on a 100-wide image scan only
// columns 0 to 4.
int Image::count(Rect area, Rgb colour) const {
  int n = 0;
  for (int y = std::max(0, area.y); y < std::min(height, area.y + area.h); ++y) {
    for (int x = std::max(0, area.x); x < std::min(width, area.x + area.w); ++x) {
      if (at(x, y) == colour) ++n;
    }
  }
  return n;
}

XDisplay::XDisplay(Options options) : options_(options) {
  // Installed before anything else, so that requests on vanished windows do not end the process
  // through Xlib's default handler.
  XSetErrorHandler(&IgnoreErrors);
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  Launch xvfb;
  // -displayfd: the server picks a free display number and tells us.
  xvfb.argv = {"Xvfb",
               "-displayfd",
               std::to_string(pipeFds[1]),
               "-nolisten",
               "tcp",
               "-screen",
               "0",
               std::to_string(options.width) + "x" + std::to_string(options.height) + "x24"};
  xvfb.passFd = pipeFds[1];
  // The write end is closed here once Xvfb holds it. If Xvfb dies, the read sees end of file at
  // once instead of waiting the whole time.
  server_ = ChildProcess(xvfb);
  ::close(pipeFds[1]);
  try {
    name_ = ReadDisplayNumber(pipeFds[0]);
  } catch (...) {
    ::close(pipeFds[0]);
    throw;
  }
  ::close(pipeFds[0]);
  WaitFor([&] { return (display_ = XOpenDisplay(name_.c_str())) != nullptr; });
  if (!display_) throw std::runtime_error("cannot connect to " + name_);

  if (options.windowManager) {
    Launch openbox;
    openbox.argv = {"openbox", "--sm-disable"};
    openbox.env = {{"DISPLAY", name_}};
    manager_ = ChildProcess(openbox);
    // Running once it has claimed the screen by the standard check window.
    const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
    const bool up = WaitFor([&] {
      Atom type = 0;
      int format = 0;
      unsigned long count = 0, remaining = 0;
      unsigned char* data = nullptr;
      const bool found = XGetWindowProperty(display_, DefaultRootWindow(display_), check, 0, 1, False, XA_WINDOW, &type,
                                            &format, &count, &remaining, &data) == Success &&
                         count == 1;
      if (data) XFree(data);
      return found;
    });
    if (!up) throw std::runtime_error("the window manager did not start");
  }
}

// The connection closes before the server is killed.
XDisplay::~XDisplay() {
  if (display_) XCloseDisplay(display_);
  manager_.kill();
  server_.kill();
}

void XDisplay::killServer() {
  // Our own connection goes first: Xlib would end this process too.
  if (display_) XCloseDisplay(display_);
  display_ = nullptr;
  server_.signal(SIGKILL);
  manager_.kill();
}

std::vector<TopWindow> XDisplay::windows() {
  if (!display_) return {};
  // XSync waits until the server has handled every request sent so far, so the tree read next is
  // current.
  XSync(display_, False);
  std::vector<TopWindow> found;
  Collect(display_, DefaultRootWindow(display_), 3, found);
  return found;
}

bool XDisplay::viewable(unsigned long id) {
  for (const TopWindow& window : windows()) {
    if (window.id == id && window.viewable) return true;
  }
  return false;
}

// Without a connection the result is black at the requested size. Otherwise only the overlap with
// the screen is copied and the rest stays black: x -10 and w 50 copy screen columns 0 to 39 into
// image columns 10 to 49.
Image XDisplay::grab(Rect area) {
  if (!display_) return Image{area.w, area.h, std::vector<Rgb>(static_cast<std::size_t>(area.w) * area.h, kBlack)};
  XSync(display_, False);
  const int x0 = std::max(0, area.x), y0 = std::max(0, area.y);
  const int x1 = std::min(options_.width, area.x + area.w);
  const int y1 = std::min(options_.height, area.y + area.h);
  Image image;
  image.width = area.w;
  image.height = area.h;
  image.pixels.assign(static_cast<std::size_t>(area.w) * area.h, kBlack);
  if (x1 <= x0 || y1 <= y0) return image;
  XImage* shot = XGetImage(display_, DefaultRootWindow(display_), x0, y0, static_cast<unsigned>(x1 - x0),
                           static_cast<unsigned>(y1 - y0), AllPlanes, ZPixmap);
  if (!shot) return image;
  const int rs = Shift(shot->red_mask), gs = Shift(shot->green_mask), bs = Shift(shot->blue_mask);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const unsigned long p = XGetPixel(shot, x - x0, y - y0);
      image.pixels[static_cast<std::size_t>(y - area.y) * area.w + (x - area.x)] =
          Rgb{static_cast<std::uint8_t>((p & shot->red_mask) >> rs),
              static_cast<std::uint8_t>((p & shot->green_mask) >> gs),
              static_cast<std::uint8_t>((p & shot->blue_mask) >> bs)};
    }
  }
  XDestroyImage(shot);
  return image;
}

}  // namespace e2e
