/*
 * Paints the bevelled window frame from six pieces: the corners are copied whole and the edges are
 * stretched from thin slices. PaintFramePart can paint any window-aligned part of the frame into a
 * smaller surface. FrameView uses that to keep only the four edge bands as pictures and fills the
 * white inside when it paints.
 */
#include "ui/frame.h"

#include <algorithm>

#include "ui/pictures.h"

namespace ui {

using platform::Rect;
using platform::Surface;

namespace {

constexpr platform::Rgb Inside{255, 255, 255};

}  // namespace

FramePieces FramePieces::Embedded() {
  // These are positional braces, so the pictures must stay in the order of FramePieces' fields:
  // lt, rt, lb, rb, l, r.
  return {Picture("Imagelt"), Picture("Imagert"), Picture("Imagelb"),
          Picture("Imagerb"), Picture("Imagel"),  Picture("Imager")};
}

void PaintFrame(const FramePieces& pieces, Surface& image) {
  PaintFramePart(pieces, image.width(), image.height(), image, 0, 0);
}

void PaintFramePart(const FramePieces& pieces, int w, int h, Surface& image, int x, int y) {
  const Surface& lt = pieces.Imagelt;
  const Surface& lb = pieces.Imagelb;
  const auto whole = [](const Surface& s) { return Rect{0, 0, s.width(), s.height()}; };
  // Window coordinates to the image's; everything is clipped at its edges.
  const auto at = [x, y](Rect r) { return Rect{r.x - x, r.y - y, r.w, r.h}; };

  image.fill(at(Rect{0, 0, w, h}), Inside);
  image.transfer(-x, -y, lt, whole(lt));
  image.transfer(w - pieces.Imagert.width() - x, -y, pieces.Imagert, whole(pieces.Imagert));
  image.transfer(-x, h - lb.height() - y, lb, whole(lb));
  image.transfer(w - pieces.Imagerb.width() - x, h - pieces.Imagerb.height() - y, pieces.Imagerb,
                 whole(pieces.Imagerb));

  // Each edge repeats a plain two-column slice taken 3 columns before the
  // corner piece's right end, or the top row of a side piece.
  const int edgeWidth = w - lt.width() - pieces.Imagert.width();
  // Top edge example: with w 161 and both top corners 30 wide, a 101-column band from x 30 is
  // stretched from lt's columns 27 and 28.
  image.stretch(at(Rect{lt.width(), 0, edgeWidth, lt.height()}), lt, Rect{lt.width() - 3, 0, 2, lt.height()});
  image.stretch(at(Rect{lb.width(), h - lb.height(), edgeWidth, lb.height()}), lb,
                Rect{lb.width() - 3, 0, 2, lb.height()});
  const int sideHeight = h - lt.height() - lb.height();
  image.stretch(at(Rect{0, lt.height(), pieces.Imagel.width(), sideHeight}), pieces.Imagel,
                Rect{0, 0, pieces.Imagel.width(), 1});
  image.stretch(at(Rect{w - pieces.Imager.width(), lt.height(), pieces.Imager.width(), sideHeight}), pieces.Imager,
                Rect{0, 0, pieces.Imager.width(), 1});
}

void FrameView::PaintFrame(const FramePieces& pieces) {
  const int w = bounds().w, h = bounds().h;
  // Everything the pieces paint lies within these bands; the rest is white.
  const int top = std::min(h, std::max(pieces.Imagelt.height(), pieces.Imagert.height()));
  // The clamps keep the bands from overlapping or going negative on a window smaller than the
  // pieces. With h 10 and 20-row top corners, top is 10, bottom 0 and middle 0, and the empty
  // bands are skipped below.
  const int bottom = std::min(h - top, std::max(pieces.Imagelb.height(), pieces.Imagerb.height()));
  const int middle = h - top - bottom;
  const int left = std::min(w, pieces.Imagel.width());
  const int right = std::min(w - left, pieces.Imager.width());
  edges_.clear();
  for (const Rect at : {Rect{0, 0, w, top}, Rect{0, h - bottom, w, bottom}, Rect{0, top, left, middle},
                        Rect{w - right, top, right, middle}}) {
    if (platform::IsEmpty(at)) continue;
    Surface picture(at.w, at.h);
    // Each band gets its own picture of the frame as it looks there, painted with the band's
    // offset into the whole window.
    PaintFramePart(pieces, w, h, picture, at.x, at.y);
    edges_.push_back({at, std::move(picture)});
  }
  repaint();
}

void FrameView::paint(Surface& canvas, Rect clip) const {
  const Rect b = bounds();
  clip = platform::Intersect(clip, b);
  // Filling the clipped area white and then drawing the edge pictures over it paints every pixel
  // of the clip inside the bounds.
  canvas.fill(clip, Inside);
  for (const Edge& edge : edges_) {
    platform::DrawPicture(canvas, b.x + edge.at.x, b.y + edge.at.y, edge.picture, {0, 0, edge.at.w, edge.at.h},
                          std::nullopt, clip);
  }
}

// Because paint covers the whole control, any area lying wholly within the bounds is fully
// covered.
bool FrameView::covers(Rect area) const { return platform::Intersect(bounds(), area) == area; }

}  // namespace ui
