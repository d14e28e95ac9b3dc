#pragma once
// The red bevelled frame both windows paint for themselves: four corners
// copied whole and thin slices of them stretched along the edges, so one
// set of pieces fits a window of any size.

#include "platform/surface.h"

namespace ui {

struct FramePieces {
  platform::Surface Imagelt, Imagert;  // top corners, the ends of the title bar
  platform::Surface Imagelb, Imagerb;  // bottom corners
  platform::Surface Imagel, Imager;    // side edges: only their top rows are used

  // The pieces embedded in the program.
  static FramePieces Embedded();
};

void PaintFrame(const FramePieces& pieces, platform::Surface& image);

}  // namespace ui
