/*
 * Paints a window's picture through the X RENDER extension, so the server does the zoom. For makes
 * a 24-bit pixmap at the picture's own size and two pictures: a source over the pixmap, sampled
 * nearest through a scaling transform, and a destination over the window. present uploads a
 * changed area into the pixmap and composites its zoomed counterpart onto the window. setZoom
 * replaces the transform, and finish waits for the server. Without X11 support, or when any check
 * in For fails, For returns null.
 */
#include "platform/x_render_screen.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>

#include "platform/control.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#include <X11/extensions/Xrender.h>
#endif

namespace platform {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// Whether the server keeps 24-bit pixmaps in 32-bit pixels, as our pictures
// are: asking for a pixmap it cannot make would be a fatal X error.
bool HasPixmapsLikeOurs(Display* display) {
  int count = 0;
  XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
  bool found = false;
  // One matching format is enough.
  for (int i = 0; i < count; ++i) found = found || (formats[i].depth == 24 && formats[i].bits_per_pixel == 32);
  if (formats) XFree(formats);
  return found;
}

}  // namespace

// The window's picture is kept at 1x in a pixmap on the server; a
// transformed picture of that pixmap, sampled nearest, paints the window.
struct XRenderScreen::Handles {
  Display* display = nullptr;
  Pixmap pixmap = 0;
  GC gc = nullptr;
  Picture source = 0;       // the pixmap, seen through the zoom's transform
  Picture destination = 0;  // the window
  int width = 0, height = 0;
  int zoom = 1;

  // Only handles that were created are freed, in reverse order of creation.
  ~Handles() {
    if (destination) XRenderFreePicture(display, destination);
    if (source) XRenderFreePicture(display, source);
    if (gc) XFreeGC(display, gc);
    if (pixmap) XFreePixmap(display, pixmap);
  }
};

std::unique_ptr<XRenderScreen> XRenderScreen::For(SDL_Window* window, int width, int height) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // Returns null for any window SDL does not run on X11, such as a Wayland one.
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  Display* display = info.info.x11.display;
  const ::Window target = info.info.x11.window;
  int eventBase = 0, errorBase = 0;
  // Both the RENDER extension and a 24-bit-in-32 pixmap format are needed before anything is
  // created.
  if (!XRenderQueryExtension(display, &eventBase, &errorBase) || !HasPixmapsLikeOurs(display)) return nullptr;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, target, &attributes)) return nullptr;
  // The window's format comes from its visual; the pixmap uses the standard RGB24 format.
  XRenderPictFormat* windowFormat = XRenderFindVisualFormat(display, attributes.visual);
  XRenderPictFormat* pixmapFormat = XRenderFindStandardFormat(display, PictStandardRGB24);
  if (!windowFormat || !pixmapFormat) return nullptr;

  auto x = std::make_unique<Handles>();
  x->display = display;
  x->width = width;
  x->height = height;
  x->pixmap = XCreatePixmap(display, target, static_cast<unsigned>(width), static_cast<unsigned>(height), 24);
  x->gc = XCreateGC(display, x->pixmap, 0, nullptr);
  x->source = XRenderCreatePicture(display, x->pixmap, pixmapFormat, 0, nullptr);
  x->destination = XRenderCreatePicture(display, target, windowFormat, 0, nullptr);
  // Nearest sampling keeps each zoomed pixel a sharp block instead of blending it with its
  // neighbours.
  XRenderSetPictureFilter(display, x->source, FilterNearest, nullptr, 0);
  return std::unique_ptr<XRenderScreen>(new XRenderScreen(std::move(x)));
}

void XRenderScreen::setZoom(int zoom) {
  // A zoom below 1 is treated as 1.
  x_->zoom = std::max(zoom, 1);
  // From window pixels to picture pixels.
  const XFixed scale = XDoubleToFixed(1.0 / x_->zoom), one = XDoubleToFixed(1.0);
  XTransform transform{{{scale, 0, 0}, {0, scale, 0}, {0, 0, one}}};
  XRenderSetPictureTransform(x_->display, x_->source, &transform);
}

void XRenderScreen::present(const Surface& picture, Rect area) {
  // Clipped to both the pixmap and the picture, so the upload stays inside each.
  area = Intersect(Intersect(area, {0, 0, x_->width, x_->height}), {0, 0, picture.width(), picture.height()});
  if (IsEmpty(area)) return;
  // Our pixels as they are, 0x00RRGGBB in this machine's byte order; Xlib
  // reorders them for a server that differs.
  XImage image{};
  image.width = picture.width();
  image.height = picture.height();
  image.format = ZPixmap;
  // The image borrows the picture's own buffer and is never destroyed through Xlib.
  image.data = reinterpret_cast<char*>(const_cast<std::uint32_t*>(picture.pixels().data()));
  image.byte_order = SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst;
  image.bitmap_unit = 32;
  image.bitmap_bit_order = image.byte_order;
  image.bitmap_pad = 32;
  image.depth = 24;
  // The stride covers the whole picture, so the area is cut out at area.x, area.y.
  image.bytes_per_line = picture.width() * 4;
  image.bits_per_pixel = 32;
  image.red_mask = 0xFF0000;
  image.green_mask = 0x00FF00;
  image.blue_mask = 0x0000FF;
  // XInitImage fills in the image's routines; if it fails, nothing is sent.
  if (!XInitImage(&image)) return;
  XPutImage(x_->display, x_->pixmap, x_->gc, &image, area.x, area.y, area.x, area.y, static_cast<unsigned>(area.w),
            static_cast<unsigned>(area.h));
  const int k = x_->zoom;
  // Source and destination are both in window pixels, since the transform does the scaling: at
  // zoom 2, area {10,10,5,5} composites {20,20,10,10}.
  XRenderComposite(x_->display, PictOpSrc, x_->source, 0, x_->destination, area.x * k, area.y * k, 0, 0, area.x * k,
                   area.y * k, static_cast<unsigned>(area.w * k), static_cast<unsigned>(area.h * k));
  // XFlush sends the requests without waiting; finish's XSync waits until the server has handled
  // them.
  XFlush(x_->display);
}

void XRenderScreen::finish() { XSync(x_->display, False); }

#else

struct XRenderScreen::Handles {};

// Always null, so the window paints through SDL's surface instead.
std::unique_ptr<XRenderScreen> XRenderScreen::For(SDL_Window*, int, int) { return nullptr; }
void XRenderScreen::setZoom(int) {}
void XRenderScreen::present(const Surface&, Rect) {}
void XRenderScreen::finish() {}

#endif

XRenderScreen::XRenderScreen(std::unique_ptr<Handles> handles) : x_(std::move(handles)) {}
XRenderScreen::~XRenderScreen() = default;

}  // namespace platform
