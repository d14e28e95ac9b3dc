#include <gtest/gtest.h>

#include <cstdint>
#include <string>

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
  // Pieces of the real sizes in which every pixel differs from its
  // neighbours, so that each pixel of the frame tells where it came from.
  static Surface Piece(int width, int height, std::uint8_t id) {
    Surface piece(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        piece.setPixel(x, y, Rgb{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), id});
    return piece;
  }

  static void ExpectCopied(const Surface& image, const Surface& piece, int x, int y) {
    for (int py = 0; py < piece.height(); ++py)
      for (int px = 0; px < piece.width(); ++px)
        ASSERT_EQ(image.pixel(x + px, y + py), piece.pixel(px, py)) << "at " << x + px << "," << y + py;
  }
};

TEST_P(Frame, CornersSitFlushAndTheEdgesRepeatTheirSlices) {
  const FrameCase c = GetParam();
  const ui::FramePieces pieces{Piece(32, 21, 1), Piece(32, 21, 2), Piece(32, 6, 3),
                               Piece(32, 6, 4),  Piece(6, 15, 5),  Piece(6, 15, 6)};
  Surface image(c.width, c.height, Rgb{1, 2, 3});
  ui::PaintFrame(pieces, image);

  ExpectCopied(image, pieces.Imagelt, 0, 0);
  ExpectCopied(image, pieces.Imagert, c.rightCornerX, 0);
  ExpectCopied(image, pieces.Imagelb, 0, c.bottomY);
  ExpectCopied(image, pieces.Imagerb, c.rightCornerX, c.bottomY);

  // The two-column slice at 29 and 30 of the left corners, stretched: the
  // first half of each bar repeats column 29, the second half column 30.
  const int edge = c.rightCornerX - 32;
  for (int x = 32; x < c.rightCornerX; ++x) {
    const int column = 2 * (x - 32) < edge ? 29 : 30;
    for (int y = 0; y < 21; ++y) ASSERT_EQ(image.pixel(x, y), pieces.Imagelt.pixel(column, y)) << x << "," << y;
    for (int y = 0; y < 6; ++y) ASSERT_EQ(image.pixel(x, c.bottomY + y), pieces.Imagelb.pixel(column, y)) << x;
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

// The frame as a window's bottom control keeps only its edges, yet paints
// any area exactly as the whole painted picture shows it.
TEST_P(Frame, TheFrameControlPaintsAnyAreaAsThePicture) {
  const FrameCase c = GetParam();
  const ui::FramePieces pieces{Piece(32, 21, 1), Piece(32, 21, 2), Piece(32, 6, 3),
                               Piece(32, 6, 4),  Piece(6, 15, 5),  Piece(6, 15, 6)};
  Surface picture(c.width, c.height);
  ui::PaintFrame(pieces, picture);
  ui::FrameView frame({0, 0, c.width, c.height});
  frame.PaintFrame(pieces);

  const platform::Rect areas[] = {{0, 0, c.width, c.height},
                                  {3, 15, 40, 20},
                                  {c.width - 10, 100, 10, 90},
                                  {20, c.height - 9, c.width, 30},
                                  {50, 60, 1, 1}};
  for (const platform::Rect area : areas) {
    Surface canvas(c.width, c.height, Rgb{9, 9, 9});
    frame.paint(canvas, area);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        const Rgb expected = platform::Contains(area, x, y) ? picture.pixel(x, y) : Rgb{9, 9, 9};
        ASSERT_EQ(canvas.pixel(x, y), expected)
            << "at " << x << "," << y << " painting " << area.x << "," << area.y << " " << area.w << "x" << area.h;
      }
  }
}

INSTANTIATE_TEST_SUITE_P(BothWindows, Frame,
                         testing::Values(FrameCase{120, 267, 88, 261}, FrameCase{161, 129, 129, 123}),
                         [](const testing::TestParamInfo<FrameCase>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
