/*
 * Tests Surface copying, combining, stretching, drawing and BMP loading against pixel-by-pixel
 * models built in the tests themselves. Numbered gives each pixel its own colour, ExpectSame
 * reports the first mismatch with both colours, and Combine is the per-channel model of each
 * RasterOp that predicts transfer results. Rect values are read as x, y, width and height
 * throughout.
 */
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Every pixel a different colour, so a misplaced pixel shows.
Surface Numbered(int w, int h) {
  // Colours stay distinct while x and y are below 16; every surface built here is smaller than
  // that.
  Surface s(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      s.setPixel(x, y,
                 {static_cast<std::uint8_t>(16 * x + 1), static_cast<std::uint8_t>(16 * y + 2),
                  static_cast<std::uint8_t>(0xA0 + x + y)});
    }
  }
  return s;
}

void ExpectSame(const Surface& actual, const Surface& expected) {
  ASSERT_EQ(actual.width(), expected.width());
  ASSERT_EQ(actual.height(), expected.height());
  for (int y = 0; y < actual.height(); ++y) {
    for (int x = 0; x < actual.width(); ++x) {
      const Rgb a = actual.pixel(x, y), e = expected.pixel(x, y);
      ASSERT_EQ(a, e) << "at (" << x << ", " << y << "): got " << int{a.r} << "," << int{a.g} << "," << int{a.b}
                      << " expected " << int{e.r} << "," << int{e.g} << "," << int{e.b};
    }
  }
}

Rgb Combine(Rgb d, Rgb s, RasterOp op) {
  switch (op) {
    case RasterOp::Copy: return s;
    case RasterOp::And: return {std::uint8_t(d.r & s.r), std::uint8_t(d.g & s.g), std::uint8_t(d.b & s.b)};
    case RasterOp::Xor: return {std::uint8_t(d.r ^ s.r), std::uint8_t(d.g ^ s.g), std::uint8_t(d.b ^ s.b)};
  }
  return {};
}

TEST(SurfaceRasterOp, CombinesChannelByChannel) {
  struct Case {
    RasterOp op;
    Rgb expected;
  };
  const Rgb destination{0x12, 0xF0, 0x0F}, source{0xFF, 0x35, 0xAA};
  // The expected values follow from the bytes above: for And, 0x12&0xFF=0x12, 0xF0&0x35=0x30 and
  // 0x0F&0xAA=0x0A; for Xor, 0x12^0xFF=0xED, 0xF0^0x35=0xC5 and 0x0F^0xAA=0xA5.
  for (const Case& c : {Case{RasterOp::Copy, {0xFF, 0x35, 0xAA}}, Case{RasterOp::And, {0x12, 0x30, 0x0A}},
                        Case{RasterOp::Xor, {0xED, 0xC5, 0xA5}}}) {
    Surface dst(3, 1, destination);
    const Surface src(2, 2, source);
    // Only one source pixel goes to (1, 0), so the two untouched neighbours show that nothing
    // spills outside the area.
    dst.transfer(1, 0, src, {1, 1, 1, 1}, c.op);
    EXPECT_EQ(dst.pixel(0, 0), destination);
    EXPECT_EQ(dst.pixel(1, 0), c.expected) << static_cast<int>(c.op);
    EXPECT_EQ(dst.pixel(2, 0), destination);
  }
}

TEST(SurfaceRasterOp, MaskedDrawKeepsBackgroundUnderSeeThroughPixels) {
  const Rgb background{10, 200, 30}, sprite{200, 50, 61};
  // Pixel 0 see-through: white in the mask, black in the keyed strip.
  Surface mask(2, 1, {0, 0, 0}), keyed(2, 1, {0, 0, 0});
  mask.setPixel(0, 0, {255, 255, 255});
  keyed.setPixel(1, 0, sprite);

  Surface andThenXor(2, 1, background);
  // AND with white keeps the background under pixel 0, while AND with black clears pixel 1 to
  // zero. The XOR that follows then leaves pixel 0 unchanged (XOR with black) and writes the
  // sprite onto the zeroed pixel 1.
  andThenXor.transfer(0, 0, mask, {0, 0, 2, 1}, RasterOp::And);
  andThenXor.transfer(0, 0, keyed, {0, 0, 2, 1}, RasterOp::Xor);
  EXPECT_EQ(andThenXor.pixel(0, 0), background);
  EXPECT_EQ(andThenXor.pixel(1, 0), sprite);

  Surface xorThenAnd(2, 1, background);
  xorThenAnd.transfer(0, 0, keyed, {0, 0, 2, 1}, RasterOp::Xor);
  xorThenAnd.transfer(0, 0, mask, {0, 0, 2, 1}, RasterOp::And);
  // In the opposite order, pixel 1 becomes background XOR sprite, and the AND with black then
  // clears it, so the order of the two steps matters.
  EXPECT_NE(xorThenAnd.pixel(1, 0), sprite);
}

// A transfer clipped at every edge matches a pixel-by-pixel model.
TEST(SurfaceTransfer, ClipsAtBothSurfacesEdges) {
  struct Case {
    int x, y;
    Rect from;
  };
  const Case cases[] = {
      {1, 1, {0, 0, 3, 3}},                            // fully inside
      {-2, -1, {0, 0, 4, 3}},                          // off the destination's top-left
      {4, 3, {0, 0, 4, 3}},                            // off the destination's bottom-right
      {-1, 4, {1, 0, 3, 3}},                           // left and bottom
      {0, 0, {-2, -1, 4, 3}},                          // source area starting before the source
      {1, 1, {2, 1, 5, 5}},                            // source area running past the source
      {-3, -3, {-1, -1, 9, 9}}, {7, 0, {0, 0, 2, 2}},  // entirely off the destination
      {0, 0, {5, 0, 2, 2}},                            // entirely off the source
      {0, 0, {0, 0, 0, 3}},                            // empty
      {0, 0, {0, 0, 3, -2}},                           // negative size
  };
  const Surface source = Numbered(4, 3);
  for (RasterOp op : {RasterOp::Copy, RasterOp::And, RasterOp::Xor}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "op " << static_cast<int>(op) << " at (" << c.x << ", " << c.y << ") from ("
                                      << c.from.x << ", " << c.from.y << ", " << c.from.w << ", " << c.from.h << ")");
      // A non-black background makes And and Xor change the destination visibly.
      Surface actual(6, 5, {0x5A, 0xC3, 0x96});
      Surface expected = actual;
      // The model walks the whole requested area and skips any pixel that falls outside either
      // surface. For example, at (-2, -1) from {0, 0, 4, 3}, only destination x 0..1 and y 0..1
      // change, taking source x 2..3 and y 1..2. Empty or negative sizes skip the loop, so the
      // expected surface is left unchanged.
      for (int j = 0; j < c.from.h; ++j) {
        for (int i = 0; i < c.from.w; ++i) {
          const int sx = c.from.x + i, sy = c.from.y + j, dx = c.x + i, dy = c.y + j;
          if (sx < 0 || sy < 0 || sx >= 4 || sy >= 3 || dx < 0 || dy < 0 || dx >= 6 || dy >= 5) {
            continue;
          }
          expected.setPixel(dx, dy, Combine(expected.pixel(dx, dy), source.pixel(sx, sy), op));
        }
      }
      actual.transfer(c.x, c.y, source, c.from, op);
      ExpectSame(actual, expected);
    }
  }
}

TEST(SurfaceTransfer, OnePassMaskedDrawEqualsAndThenXor) {
  const Surface mask = Numbered(4, 3);
  Surface image(4, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) image.setPixel(x, y, {std::uint8_t(37 * x), std::uint8_t(91 * y), std::uint8_t(x ^ y)});
  const std::pair<int, int> places[] = {{1, 1}, {-2, -1}, {4, 3}, {-3, 4}};
  for (const auto& [x, y] : places) {
    SCOPED_TRACE(testing::Message() << "at (" << x << ", " << y << ")");
    const Rect from{0, 0, 4, 3};
    Surface twoPasses = Numbered(6, 5);
    Surface onePass = twoPasses;
    // The places include ones clipped on every side, so both paths must clip the same way.
    twoPasses.transfer(x, y, mask, from, RasterOp::And);
    twoPasses.transfer(x, y, image, from, RasterOp::Xor);
    onePass.maskedTransfer(x, y, mask, image, from);
    ExpectSame(onePass, twoPasses);
  }
}

TEST(SurfaceTransfer, OverlappingAreasOfOneSurface) {
  Surface s = Numbered(5, 1);
  const Surface before = s;
  // The source and destination overlap within one surface. Copying pixel by pixel from left to
  // right would spread pixel 0 along the row, so the expected result needs every source pixel read
  // before it is overwritten.
  s.transfer(1, 0, s, {0, 0, 4, 1});
  EXPECT_EQ(s.pixel(0, 0), before.pixel(0, 0));
  for (int x = 1; x < 5; ++x) EXPECT_EQ(s.pixel(x, 0), before.pixel(x - 1, 0)) << x;
}

// The area a redrawn picture must put on screen: every changed pixel is
// inside it, and its edges each hold one.
TEST(SurfaceChangedArea, BoundsEveryChangedPixelAndNoMore) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> changed;
    Rect expected;
  };
  // The expected area is the bounding box of the changed pixels. For example, the falling pair
  // spans x 4..5 and y 1..5, giving {4, 1, 2, 5}, and no change gives an empty Rect.
  const std::vector<Case> cases = {
      {"nothing", {}, {}},
      {"one pixel", {{3, 4}}, {3, 4, 1, 1}},
      {"the corners", {{0, 0}, {9, 6}}, {0, 0, 10, 7}},
      {"a falling pair", {{4, 1}, {4, 2}, {5, 5}}, {4, 1, 2, 5}},
      {"the last column only", {{9, 2}, {9, 3}}, {9, 2, 1, 2}},
      {"left in one row, right in another", {{1, 6}, {8, 0}}, {1, 0, 8, 7}},
  };
  const Surface before = Numbered(10, 7);
  for (const Case& c : cases) {
    Surface after = before;
    for (const auto& [x, y] : c.changed) after.setPixel(x, y, {1, 2, 3});
    EXPECT_EQ(ChangedArea(before, after), c.expected) << c.what;
  }
  // When the sizes differ, the whole of the second surface counts as changed.
  EXPECT_EQ(ChangedArea(Surface(4, 4), Surface(5, 3)), (Rect{0, 0, 5, 3})) << "sizes differ";
}

TEST(SurfaceStretch, RepeatsPixelsWithoutSmoothing) {
  struct Case {
    Rect to, from;
    std::vector<std::pair<int, int>> sources;  // source (x, y) of each destination pixel, row-major
  };
  const Surface source = Numbered(4, 3);
  // Each destination pixel repeats the nearest source pixel to its left or above, with no
  // blending. In the 3-onto-7 case, the listed source columns equal i*3/7 rounded down: 0, 0, 0,
  // 1, 1, 2, 2.
  const Case cases[] = {
      // A 2-column slice across a wide strip: each column repeated five times.
      {{1, 0, 10, 1}, {1, 2, 2, 1}, {{1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}, {2, 2}, {2, 2}, {2, 2}, {2, 2}, {2, 2}}},
      // A 1-row slice down a tall strip.
      {{3, 0, 2, 4}, {2, 1, 2, 1}, {{2, 1}, {3, 1}, {2, 1}, {3, 1}, {2, 1}, {3, 1}, {2, 1}, {3, 1}}},
      // An uneven ratio: 3 columns onto 7.
      {{0, 2, 7, 1}, {0, 0, 3, 1}, {{0, 0}, {0, 0}, {0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 0}}},
  };
  for (const Case& c : cases) {
    // The margin around each target area must stay in its fill colour.
    Surface actual(12, 4, {9, 9, 9});
    Surface expected = actual;
    std::size_t next = 0;
    for (int y = c.to.y; y < c.to.y + c.to.h; ++y) {
      for (int x = c.to.x; x < c.to.x + c.to.w; ++x) {
        const auto [sx, sy] = c.sources.at(next++);
        expected.setPixel(x, y, source.pixel(sx, sy));
      }
    }
    actual.stretch(c.to, source, c.from);
    ExpectSame(actual, expected);
  }
}

TEST(SurfaceStretch, ClipsAtTheDestinationEdges) {
  const Surface source = Numbered(2, 1);
  Surface s(4, 3, {1, 2, 3});
  // The 8-wide destination starts two pixels off the surface, so x 0..1 map to source pixel 0 and
  // x 2..3 map to source pixel 1. The scale is taken from the unclipped area, not from the part
  // left after clipping.
  s.stretch({-2, -1, 8, 5}, source, {0, 0, 2, 1});
  for (int y = 0; y < 3; ++y) {
    EXPECT_EQ(s.pixel(0, y), source.pixel(0, 0));
    EXPECT_EQ(s.pixel(1, y), source.pixel(0, 0));
    EXPECT_EQ(s.pixel(2, y), source.pixel(1, 0));
    EXPECT_EQ(s.pixel(3, y), source.pixel(1, 0));
  }
}

// Fills and lines leave their right/bottom edges and end points out.
TEST(SurfaceDrawing, FillAndLineExcludeTheirEnds) {
  using Points = std::set<std::pair<int, int>>;
  struct Case {
    const char* name;
    void (*draw)(Surface&);
    Points painted;
  };
  // kInk is static so that the lambdas below can use it without a capture and still convert to
  // plain function pointers.
  static constexpr Rgb kInk{255, 0, 0};
  const Case cases[] = {
      {"fill",
       [](Surface& s) {
         s.fill({1, 1, 3, 2}, kInk);
       },
       {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}},
      {"fill clipped",
       [](Surface& s) {
         s.fill({-1, 3, 3, 9}, kInk);
       },
       {{0, 3}, {1, 3}, {0, 4}, {1, 4}}},
      {"empty fill",
       [](Surface& s) {
         s.fill({2, 2, 0, 3}, kInk);
       },
       {}},
      {"down", [](Surface& s) { s.line(2, 1, 2, 4, kInk); }, {{2, 1}, {2, 2}, {2, 3}}},
      {"up", [](Surface& s) { s.line(2, 4, 2, 1, kInk); }, {{2, 4}, {2, 3}, {2, 2}}},
      {"right", [](Surface& s) { s.line(1, 0, 4, 0, kInk); }, {{1, 0}, {2, 0}, {3, 0}}},
      {"left", [](Surface& s) { s.line(4, 0, 1, 0, kInk); }, {{4, 0}, {3, 0}, {2, 0}}},
      {"off the edge", [](Surface& s) { s.line(5, -3, 5, 2, kInk); }, {{5, 0}, {5, 1}}},
      {"single point", [](Surface& s) { s.line(3, 3, 3, 3, kInk); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Surface s(6, 5, {0, 0, 0});
    c.draw(s);
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(s.pixel(x, y), c.painted.count({x, y}) ? kInk : Rgb{}) << x << ", " << y;
      }
    }
  }
}

TEST(SurfaceColours, KeyColourAndItsNeighbourSurviveExactly) {
  // The two colours differ only in the lowest bit of blue, so any rounding in copying or
  // stretching would merge them.
  const Rgb key{255, 0, 255}, nearKey{255, 0, 254};
  Surface strip(2, 1);
  strip.setPixel(0, 0, key);
  strip.setPixel(1, 0, nearKey);
  Surface copied(2, 1), stretched(4, 2);
  copied.transfer(0, 0, strip, {0, 0, 2, 1});
  // Stretching 2 columns onto 4 makes x 1 the last copy of pixel 0 and x 2 the first copy of pixel
  // 1.
  stretched.stretch({0, 0, 4, 2}, strip, {0, 0, 2, 1});
  EXPECT_EQ(copied.pixel(0, 0), key);
  EXPECT_EQ(copied.pixel(1, 0), nearKey);
  EXPECT_EQ(stretched.pixel(1, 1), key);
  EXPECT_EQ(stretched.pixel(2, 1), nearKey);
  // pixels() packs each pixel as 0x00RRGGBB, so {255, 0, 254} reads as 0x00FF00FE.
  EXPECT_EQ(copied.pixels()[0], 0x00FF00FFu);
  EXPECT_EQ(copied.pixels()[1], 0x00FF00FEu);
}

// A 24-bit BMP of 5 x 2 pixels: rows of 15 bytes padded to 16, stored
// bottom row first, each pixel blue, green, red.
std::vector<std::uint8_t> SmallBmp(std::int32_t height = 2) {
  std::vector<std::uint8_t> b;
  auto put16 = [&](std::uint32_t v) { b.push_back(v & 0xFF), b.push_back((v >> 8) & 0xFF); };
  auto put32 = [&](std::uint32_t v) { put16(v & 0xFFFF), put16(v >> 16); };
  b.push_back('B'), b.push_back('M');
  // The file size is the 54-byte header block, made of a 14-byte file header and a 40-byte info
  // header, plus 2 rows of 16 bytes. Pixel data starts at offset 54.
  put32(54 + 32), put32(0), put32(54);
  put32(40), put32(5), put32(static_cast<std::uint32_t>(height)), put16(1), put16(24);
  put32(0), put32(32), put32(2835), put32(2835), put32(0), put32(0);
  for (int stored = 0; stored < 2; ++stored) {
    for (int x = 0; x < 5; ++x) {
      b.push_back(static_cast<std::uint8_t>(10 * x + stored));   // blue
      b.push_back(static_cast<std::uint8_t>(100 + stored));      // green
      b.push_back(static_cast<std::uint8_t>(x == 2 ? 255 : 7));  // red
    }
    // The padding byte 0xEE never appears in any pixel, so a reader that took padding as pixel
    // data would produce a wrong colour.
    b.push_back(0xEE);  // padding, never a pixel
  }
  return b;
}

TEST(SurfaceFromBmp, ReadsBottomUpRowsWithPadding) {
  const Surface s = Surface::FromBmp(SmallBmp());
  ASSERT_EQ(s.width(), 5);
  ASSERT_EQ(s.height(), 2);
  for (int y = 0; y < 2; ++y) {
    // With rows stored bottom first, stored row 0 becomes y 1; the bytes' blue, green, red order
    // is read back as r, g, b.
    const int stored = 1 - y;
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(s.pixel(x, y),
                (Rgb{std::uint8_t(x == 2 ? 255 : 7), std::uint8_t(100 + stored), std::uint8_t(10 * x + stored)}))
          << x << ", " << y;
    }
  }
  // A negative height stores the rows top-down.
  const Surface topDown = Surface::FromBmp(SmallBmp(-2));
  EXPECT_EQ(topDown.pixel(0, 0), s.pixel(0, 1));
  EXPECT_EQ(topDown.pixel(4, 1), s.pixel(4, 0));
}

TEST(SurfaceFromBmp, RefusesDamagedBytes) {
  const auto good = SmallBmp();
  auto with = [&](std::size_t at, std::vector<std::uint8_t> bytes) {
    auto b = good;
    std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
    return b;
  };
  // Each damaged case overwrites one field: the width at offset 18, the height at 22, the info
  // header size at 14, the pixel data offset at 10 and the bit depth at 28.
  const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
      {"empty", {}},
      {"signature only", {'B', 'M'}},
      {"not a BMP", with(0, {'P', 'K'})},
      {"truncated header", {good.begin(), good.begin() + 30}},
      {"truncated pixels", {good.begin(), good.end() - 5}},
      {"huge width", with(18, {0xFF, 0xFF, 0xFF, 0x7F})},
      {"zero width", with(18, {0, 0, 0, 0})},
      {"zero height", with(22, {0, 0, 0, 0})},
      {"odd header size", with(14, {20, 0, 0, 0})},
      {"pixels past the end", with(10, {0xF0, 0xFF, 0, 0})},
      {"bad depth", with(28, {13, 0})},
  };
  for (const auto& [name, bytes] : cases) {
    EXPECT_THROW(Surface::FromBmp(bytes), std::runtime_error) << name;
  }
}

// The old 12-byte core header: 4 x `height` pixels of 24 bits, one row of
// pixel data.
std::vector<std::uint8_t> CoreHeaderBmp(std::uint16_t height) {
  std::vector<std::uint8_t> b;
  auto put16 = [&](std::uint32_t v) { b.push_back(v & 0xFF), b.push_back((v >> 8) & 0xFF); };
  auto put32 = [&](std::uint32_t v) { put16(v & 0xFFFF), put16(v >> 16); };
  b.push_back('B'), b.push_back('M');
  // The 26-byte offset is the 14-byte file header plus the 12-byte core header. The 16 bytes that
  // follow are one row of 4 pixels of 3 bytes each, padded from 12 to 16.
  put32(26 + 16), put32(0), put32(26);
  put32(12), put16(4), put16(height), put16(1), put16(24);
  b.resize(b.size() + 16, 0x40);
  return b;
}

// Its sizes are unsigned: 65535 rows, not one row top down, so the picture
// is refused by its size before anything is made for it.
TEST(SurfaceFromBmp, CoreHeaderSizesAreUnsigned) {
  const Surface s = Surface::FromBmp(CoreHeaderBmp(1));
  EXPECT_EQ(s.width(), 4);
  EXPECT_EQ(s.height(), 1);
  EXPECT_EQ(s.pixel(3, 0), (Rgb{0x40, 0x40, 0x40}));
  try {
    // Read as signed, 0xFFFF would mean a height of -1; read as unsigned, it means 65535 rows. The
    // error text must name that size, which shows the file is refused on its size and not on its
    // short pixel data.
    Surface::FromBmp(CoreHeaderBmp(0xFFFF));
    ADD_FAILURE() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("impossible size 4 x 65535"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace platform
