#include "ui/frame.h"

#include "ui/pictures.h"

namespace ui {

using platform::Rect;
using platform::Surface;

FramePieces FramePieces::Embedded() {
  return {Picture("Imagelt"), Picture("Imagert"), Picture("Imagelb"),
          Picture("Imagerb"), Picture("Imagel"),  Picture("Imager")};
}

void PaintFrame(const FramePieces& pieces, Surface& image) {
  const int w = image.width();
  const int h = image.height();
  const Surface& lt = pieces.Imagelt;
  const Surface& lb = pieces.Imagelb;
  const auto whole = [](const Surface& s) { return Rect{0, 0, s.width(), s.height()}; };

  image.fill(Rect{0, 0, w, h}, {255, 255, 255});
  image.transfer(0, 0, lt, whole(lt));
  image.transfer(w - pieces.Imagert.width(), 0, pieces.Imagert, whole(pieces.Imagert));
  image.transfer(0, h - lb.height(), lb, whole(lb));
  image.transfer(w - pieces.Imagerb.width(), h - pieces.Imagerb.height(), pieces.Imagerb, whole(pieces.Imagerb));

  // Each edge repeats a plain two-column slice taken 3 columns before the
  // corner piece's right end, or the top row of a side piece.
  const int edgeWidth = w - lt.width() - pieces.Imagert.width();
  image.stretch(Rect{lt.width(), 0, edgeWidth, lt.height()}, lt, Rect{lt.width() - 3, 0, 2, lt.height()});
  image.stretch(Rect{lb.width(), h - lb.height(), edgeWidth, lb.height()}, lb, Rect{lb.width() - 3, 0, 2, lb.height()});
  const int sideHeight = h - lt.height() - lb.height();
  image.stretch(Rect{0, lt.height(), pieces.Imagel.width(), sideHeight}, pieces.Imagel,
                Rect{0, 0, pieces.Imagel.width(), 1});
  image.stretch(Rect{w - pieces.Imager.width(), lt.height(), pieces.Imager.width(), sideHeight}, pieces.Imager,
                Rect{0, 0, pieces.Imager.width(), 1});
}

}  // namespace ui
