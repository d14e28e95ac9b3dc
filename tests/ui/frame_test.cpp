#include <gtest/gtest.h>

#include "ui/frame.h"

namespace {

using platform::Rgb;
using platform::Surface;

// Where each part of the frame lands on a window of a given size.
struct FrameCase {
  int width, height;
  int rightCornerX, bottomY;  // top-right corner's x, bottom pieces' y
};

class Frame : public testing::TestWithParam<FrameCase> {
 protected:
  static void ExpectCopied(const Surface& image, const Surface& piece, int x, int y) {
    for (int py = 0; py < piece.height(); ++py)
      for (int px = 0; px < piece.width(); ++px)
        ASSERT_EQ(image.pixel(x + px, y + py), piece.pixel(px, py)) << "at " << x + px << "," << y + py;
  }
};

TEST_P(Frame, CornersSitFlushAndTheEdgesRepeatTheirSlices) {
  const FrameCase c = GetParam();
  const ui::FramePieces pieces = ui::FramePieces::Embedded();
  Surface image(c.width, c.height, Rgb{1, 2, 3});
  ui::PaintFrame(pieces, image);

  ExpectCopied(image, pieces.Imagelt, 0, 0);
  ExpectCopied(image, pieces.Imagert, c.rightCornerX, 0);
  ExpectCopied(image, pieces.Imagelb, 0, c.bottomY);
  ExpectCopied(image, pieces.Imagerb, c.rightCornerX, c.bottomY);

  for (int x = 32; x < c.rightCornerX; ++x) {
    for (int y = 0; y < 21; ++y) ASSERT_EQ(image.pixel(x, y), pieces.Imagelt.pixel(29 + (x - 32) % 2, y));
    for (int y = 0; y < 6; ++y) ASSERT_EQ(image.pixel(x, c.bottomY + y), pieces.Imagelb.pixel(29 + (x - 32) % 2, y));
  }
  for (int y = 21; y < c.bottomY; ++y) {
    for (int x = 0; x < 6; ++x) {
      ASSERT_EQ(image.pixel(x, y), pieces.Imagel.pixel(x, 0));
      ASSERT_EQ(image.pixel(c.width - 6 + x, y), pieces.Imager.pixel(x, 0));
    }
  }
  // The inside is white, ready for the panel or the dialog's controls.
  for (int y = 21; y < c.bottomY; ++y)
    for (int x = 6; x < c.width - 6; ++x) ASSERT_EQ(image.pixel(x, y), (Rgb{255, 255, 255}));
}

INSTANTIATE_TEST_SUITE_P(BothWindows, Frame,
                         testing::Values(FrameCase{120, 267, 88, 261}, FrameCase{161, 129, 129, 123}),
                         [](const testing::TestParamInfo<FrameCase>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
