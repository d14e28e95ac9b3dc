#pragma once
// The red bevelled frame both windows paint for themselves: four corners
// copied whole and thin slices of them stretched along the edges, so one
// set of pieces fits a window of any size.

#include <vector>

#include "platform/control.h"
#include "platform/surface.h"

namespace ui {

struct FramePieces {
  platform::Surface Imagelt, Imagert;  // top corners, the ends of the title bar
  platform::Surface Imagelb, Imagerb;  // bottom corners
  platform::Surface Imagel, Imager;    // side edges: only their top rows are used

  // The pieces embedded in the program.
  static FramePieces Embedded();
};

// Paints the frame of a window the size of `image` onto all of it.
void PaintFrame(const FramePieces& pieces, platform::Surface& image);
// Paints the part of the frame of a `width` x `height` window that `image`
// holds, its top-left corner standing at (x, y) of the window.
void PaintFramePart(const FramePieces& pieces, int width, int height, platform::Surface& image, int x, int y);

// The frame at the bottom of a window. Only its edges are kept, a few rows
// and columns deep: the inside is plain white and is filled when painted,
// so the window does not hold a window-sized picture that is almost all
// white. Paints exactly what a picture painted by PaintFrame would show.
class FrameView final : public platform::Control {
 public:
  // Plain white until the frame is painted.
  explicit FrameView(platform::Rect bounds) : Control(bounds) {}

  void PaintFrame(const FramePieces& pieces);

  void paint(platform::Surface& canvas, platform::Rect clip) const override;
  bool covers(platform::Rect area) const override;

 private:
  struct Edge {
    platform::Rect at;  // within the control
    platform::Surface picture;
  };
  std::vector<Edge> edges_;
};

}  // namespace ui
