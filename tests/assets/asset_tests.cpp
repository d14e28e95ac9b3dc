// The embedded pictures, checked for what the drawing code relies on: sizes
// and pixel format, where the see-through colours lie, and the frame slices
// that are stretched along the window edges.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assets/assets.h"

namespace assets {
namespace {

// Alpha is dropped. The defaulted == lets the tests compare single colours and whole vectors of
// them, as the seam test does.
struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

void PrintTo(const Rgb& c, std::ostream* os) {
  *os << "RGB(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

// The tests compare these exactly, so a picture saved with even slightly shifted values fails
// them.
constexpr Rgb kKey{255, 0, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kFrameRed{229, 22, 22};
constexpr Rgb kFrameInner{7, 1, 1};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kShadow{63, 57, 51};
constexpr Rgb kSky{0, 25, 80};

struct Picture {
  int width = 0;
  int height = 0;
  int bits = 0;
  std::vector<Rgb> pixels;
  // Pixels are row-major, width * height of them. At does no bounds check, and a failed Load
  // leaves the picture empty with zero size.
  Rgb At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Decodes an embedded picture with SDL's BMP reader, as the game does.
Picture Load(std::string_view name) {
  const std::span<const std::uint8_t> bytes = Find(name);
  // The second argument 1 makes SDL close the memory stream once the read is done.
  SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (loaded == nullptr) {
    ADD_FAILURE() << name << ": " << SDL_GetError();
    return {};
  }
  // `bits` is recorded before conversion, so it is the depth stored in the file.
  Picture pic{loaded->w, loaded->h, loaded->format->BitsPerPixel, {}};
  // RGBA32 stores bytes as r, g, b, a in memory on any byte order, so each pixel is read as four
  // bytes from its row start.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) {
    ADD_FAILURE() << name << ": " << SDL_GetError();
    return {};
  }
  for (int y = 0; y < rgba->h; ++y) {
    // Rows start at y * pitch, which may be more than 4 * width.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) pic.pixels.push_back({row[4 * x], row[4 * x + 1], row[4 * x + 2]});
  }
  SDL_FreeSurface(rgba);
  return pic;
}

// Allows up to 10 in each channel.
bool IsNearBlack(Rgb c) { return c.r <= 10 && c.g <= 10 && c.b <= 10; }

// A weighted brightness from 0 to 255 with green counting most, e.g. full red alone gives 76.2.
double Luma(Rgb c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

// ---------------------------------------------------------------- format

struct PictureCase {
  const char* name;
  int width;
  int height;
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class PictureFormat : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureFormat, LoadsAtItsSizeWithTwentyFourBitPixels) {
  const PictureCase& c = GetParam();
  const Picture pic = Load(c.name);
  EXPECT_EQ(pic.width, c.width);
  EXPECT_EQ(pic.height, c.height);
  EXPECT_EQ(pic.bits, 24);
}

// The name generator uses each picture's name as the test name.
INSTANTIATE_TEST_SUITE_P(EveryPicture, PictureFormat,
                         testing::Values(PictureCase{"komasrc", 96, 16}, PictureCase{"bk", 96, 208},
                                         PictureCase{"Image2", 108, 240}, PictureCase{"Image3", 24, 11},
                                         PictureCase{"Imagelt", 32, 21}, PictureCase{"Imagert", 32, 21},
                                         PictureCase{"Imagelb", 32, 6}, PictureCase{"Imagerb", 32, 6},
                                         PictureCase{"Imagel", 6, 15}, PictureCase{"Imager", 6, 15},
                                         PictureCase{"SpeedButton6", 16, 16}, PictureCase{"SpeedButton2", 16, 16}),
                         [](const testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- sprite strip

constexpr int kCell = 16;

// Opaque pixels of a cell that border a see-through pixel or the cell's edge.
std::vector<Rgb> RimOf(const Picture& strip, int cell) {
  // A pixel belongs to the rim when it is on the cell's outer edge or when one of its four side
  // neighbours inside the cell is key colour. Diagonals and pixels of the next cell are not looked
  // at.
  std::vector<Rgb> rim;
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      const Rgb c = strip.At(cell * kCell + x, y);
      if (c == kKey) continue;
      bool border = x == 0 || y == 0 || x == kCell - 1 || y == kCell - 1;
      for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        const int nx = x + dx, ny = y + dy;
        if (nx >= 0 && ny >= 0 && nx < kCell && ny < kCell && strip.At(cell * kCell + nx, ny) == kKey) border = true;
      }
      if (border) rim.push_back(c);
    }
  }
  return rim;
}

int CountInCell(const Picture& strip, int cell, Rgb colour) {
  int n = 0;
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) n += strip.At(cell * kCell + x, y) == colour;
  return n;
}

TEST(SpriteStrip, FiguresStandOnKeyColourInsideABlackOutline) {
  const Picture strip = Load("komasrc");
  ASSERT_EQ(strip.width, 6 * kCell);
  // Cells 0 to 4 are each checked. An empty rim means an all-key cell, and it must fail rather
  // than pass with no coloured pixel.
  for (int cell = 0; cell <= 4; ++cell) {
    SCOPED_TRACE(testing::Message() << "cell " << cell);
    EXPECT_GT(CountInCell(strip, cell, kKey), 0);
    const std::vector<Rgb> rim = RimOf(strip, cell);
    ASSERT_FALSE(rim.empty());
    int coloured = 0;
    for (Rgb c : rim) coloured += c != kBlack;
    EXPECT_EQ(coloured, 0) << "opaque pixels touching the background must be black";
  }
}

TEST(SpriteStrip, NightTileHasNoSeeThroughPixel) {
  const Picture strip = Load("komasrc");
  ASSERT_EQ(strip.width, 6 * kCell);
  // Cell 5, the last of the six, must be fully opaque.
  EXPECT_EQ(CountInCell(strip, 5, kKey), 0);
}

// The four colours must be told apart by brightness and silhouette alone.
TEST(SpriteStrip, ColourSpritesDifferInBrightnessAndSilhouette) {
  const Picture strip = Load("komasrc");
  ASSERT_EQ(strip.width, 6 * kCell);
  std::vector<double> brightness;
  std::vector<std::vector<bool>> silhouette;
  // For cells 0 to 3, brightness is the mean luma of the opaque pixels and the silhouette is 256
  // opaque-or-not flags. Each pair must differ by at least 20 in brightness and in at least 24 of
  // the 256 positions.
  for (int cell = 0; cell < 4; ++cell) {
    double sum = 0;
    int opaque = 0;
    std::vector<bool> shape;
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x) {
        const Rgb c = strip.At(cell * kCell + x, y);
        shape.push_back(c != kKey);
        if (c != kKey) sum += Luma(c), ++opaque;
      }
    }
    brightness.push_back(sum / opaque);
    silhouette.push_back(shape);
  }
  for (int a = 0; a < 4; ++a) {
    for (int b = a + 1; b < 4; ++b) {
      SCOPED_TRACE(testing::Message() << "cells " << a << " and " << b);
      EXPECT_GE(std::abs(brightness[a] - brightness[b]), 20.0);
      int differing = 0;
      for (std::size_t i = 0; i < silhouette[a].size(); ++i) differing += silhouette[a][i] != silhouette[b][i];
      EXPECT_GE(differing, 24);
    }
  }
}

// ---------------------------------------------------------------- caption and glyphs

TEST(NextCaption, WhiteLettersAreRingedInRedOnKeyColour) {
  const Picture next = Load("Image3");
  ASSERT_EQ(next.pixels.size(), 24u * 11u);
  int white = 0, red = 0, bad = 0, exposed = 0;
  for (int y = 0; y < next.height; ++y) {
    for (int x = 0; x < next.width; ++x) {
      const Rgb c = next.At(x, y);
      const bool edge = x == 0 || y == 0 || x == next.width - 1 || y == next.height - 1;
      white += c == kWhite;
      red += c == kFrameRed;
      // A pixel is counted bad for any colour outside the three allowed, or for anything but key
      // colour on the border.
      bad += !(c == kKey || c == kWhite || c == kFrameRed) || (edge && c != kKey);
      if (c != kWhite) continue;
      // Looks at the 3x3 block around a white pixel; any key colour there means white would show
      // against the background.
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) exposed += next.At(x + dx, y + dy) == kKey;
    }
  }
  EXPECT_GT(white, 0);
  EXPECT_GT(red, 0);
  EXPECT_EQ(bad, 0) << "only key colour, white and red; key colour all round the border";
  EXPECT_EQ(exposed, 0) << "a white pixel touches the see-through background";
}

struct GlyphCase {
  const char* name;
  Rgb see_through;
};

TEST(ButtonGlyphs, BottomLeftPixelIsTheSeeThroughColour) {
  // Each glyph has its own see-through colour, expected at the bottom-left pixel (0, 15).
  for (const GlyphCase& c : {GlyphCase{"SpeedButton6", kGreen}, GlyphCase{"SpeedButton2", kKey}}) {
    SCOPED_TRACE(c.name);
    const Picture glyph = Load(c.name);
    ASSERT_EQ(glyph.pixels.size(), 16u * 16u);
    EXPECT_EQ(glyph.At(0, 15), c.see_through);
  }
}

TEST(ButtonGlyphs, CloseGlyphIsAWhiteCrossWithItsShadowOnGreen) {
  const Picture glyph = Load("SpeedButton6");
  ASSERT_EQ(glyph.pixels.size(), 16u * 16u);
  int white = 0, shadow = 0, other = 0;
  for (Rgb c : glyph.pixels) {
    white += c == kWhite;
    shadow += c == kShadow;
    // Any colour other than these three counts as `other`, so there must be none.
    other += !(c == kWhite || c == kShadow || c == kGreen);
  }
  EXPECT_GT(white, 0);
  EXPECT_GT(shadow, 0);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(glyph.At(7, 7), kWhite) << "the arms cross in the middle";
}

TEST(ButtonGlyphs, WebLinkGlyphIsTheLanternSprite) {
  const Picture glyph = Load("SpeedButton2");
  const Picture strip = Load("komasrc");
  ASSERT_EQ(glyph.pixels.size(), 16u * 16u);
  ASSERT_EQ(strip.width, 6 * kCell);
  // The glyph must equal cell 0 of the sprite strip pixel for pixel; ASSERT stops at the first
  // mismatch and reports its coordinates.
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) ASSERT_EQ(glyph.At(x, y), strip.At(x, y)) << x << "," << y;
}

// ---------------------------------------------------------------- frame pieces

// One line of pixels across a frame piece: a column (top to bottom) or a row
// (left to right), `length` pixels from `from`.
struct Slice {
  const char* name;
  bool column;
  // `index` is the x of a column or the y of a row; `from` is where the line starts along it.
  int index;
  int from;
  int length;
};

void PrintTo(const Slice& s, std::ostream* os) { *os << s.name << (s.column ? " column " : " row ") << s.index; }

std::vector<Rgb> Read(const Slice& s) {
  // The picture is loaded again on each call.
  const Picture pic = Load(s.name);
  std::vector<Rgb> line;
  for (int i = s.from; i < s.from + s.length; ++i) {
    const int x = s.column ? s.index : i, y = s.column ? i : s.index;
    // A line that leaves the picture yields an empty vector; callers assert its size, so a wrong
    // slice fails plainly instead of reading outside the pixels.
    if (x >= pic.width || y >= pic.height) return {};
    line.push_back(pic.At(x, y));
  }
  return line;
}

// The stretched slices repeat one line along each edge, so that line must
// match both neighbouring corner pieces where it meets them.
TEST(FramePieces, StretchedSlicesJoinTheCornersSeamlessly) {
  // The top edge repeats column 29 of the 21-high top-left piece, and the bottom edge repeats
  // column 29 of the 6-high bottom-left piece. Each must equal columns 30 and 31 of its own piece
  // and column 0 of the right-hand piece.
  const Slice top{"Imagelt", true, 29, 0, 21}, bottom{"Imagelb", true, 29, 0, 6};
  // The 6-wide side slices are row 0 of Imagel and Imager. The left one meets the top-left piece's
  // last row (20) and the bottom-left's first row. The right one is matched against x 26 to 31 of
  // the 32-wide right corners.
  const Slice left{"Imagel", false, 0, 0, 6}, right{"Imager", false, 0, 0, 6};
  const std::vector<std::pair<Slice, Slice>> seams = {
      {top, {"Imagelt", true, 30, 0, 21}},    {top, {"Imagelt", true, 31, 0, 21}},
      {top, {"Imagert", true, 0, 0, 21}},     {bottom, {"Imagelb", true, 30, 0, 6}},
      {bottom, {"Imagelb", true, 31, 0, 6}},  {bottom, {"Imagerb", true, 0, 0, 6}},
      {left, {"Imagelt", false, 20, 0, 6}},   {left, {"Imagelb", false, 0, 0, 6}},
      {right, {"Imagert", false, 20, 26, 6}}, {right, {"Imagerb", false, 0, 26, 6}},
  };
  for (const auto& [slice, neighbour] : seams) {
    SCOPED_TRACE(testing::PrintToString(slice) + " against " + testing::PrintToString(neighbour));
    const std::vector<Rgb> a = Read(slice), b = Read(neighbour);
    ASSERT_EQ(a.size(), static_cast<std::size_t>(slice.length));
    EXPECT_EQ(a, b);
  }
}

TEST(FramePieces, EdgesRunFromADarkOutlineToTheInnerLine) {
  struct Edge {
    Slice slice;
    int outer;
    int inner;
  };
  // `outer` and `inner` name which end of the line faces out. For example, top and left have the
  // outline at 0, while bottom and right have it at 5. Each line must also hold some frame red.
  for (const Edge& e : {Edge{{"Imagelt", true, 29, 0, 21}, 0, 20}, Edge{{"Imagelb", true, 29, 0, 6}, 5, 0},
                        Edge{{"Imagel", false, 0, 0, 6}, 0, 5}, Edge{{"Imager", false, 0, 0, 6}, 5, 0}}) {
    SCOPED_TRACE(testing::PrintToString(e.slice));
    const std::vector<Rgb> line = Read(e.slice);
    ASSERT_EQ(line.size(), static_cast<std::size_t>(e.slice.length));
    EXPECT_TRUE(IsNearBlack(line[e.outer]));
    EXPECT_EQ(line[e.inner], kFrameInner);
    int body = 0;
    for (Rgb c : line) body += c == kFrameRed;
    EXPECT_GT(body, 0);
  }
}

TEST(FramePieces, EveryPixelIsNearBlackOrABevelRed) {
  for (const char* name : {"Imagelt", "Imagert", "Imagelb", "Imagerb", "Imagel", "Imager"}) {
    SCOPED_TRACE(name);
    const Picture piece = Load(name);
    ASSERT_FALSE(piece.pixels.empty());
    int outside = 0;
    for (Rgb c : piece.pixels) {
      // Accepts reds from 92 to 236 with green and blue at most 54 and red over four times green.
      // For example, kFrameRed (229, 22, 22) passes since 229 > 88, and kFrameInner is near black.
      const bool red = c.r >= 92 && c.r <= 236 && c.g <= 54 && c.b <= 54 && c.r > 4 * c.g;
      outside += !(IsNearBlack(c) || red);
    }
    EXPECT_EQ(outside, 0);
  }
}

// ---------------------------------------------------------------- panel, backdrop

TEST(Panel, BrickFloorLiesRightUnderTheBoardOnBlack) {
  const Picture panel = Load("Image2");
  ASSERT_EQ(panel.pixels.size(), 108u * 240u);
  int wrong = 0;
  for (int y = 0; y < panel.height; ++y) {
    for (int x = 0; x < panel.width; ++x) {
      // Inside the rectangle x 5 to 102 and y 224 to 238, inclusive, no pixel may be black, and
      // everywhere else every pixel must be. Only the first wrong pixel is reported, but all are
      // counted.
      const bool floor = y >= 224 && y <= 238 && x >= 5 && x <= 102;
      if ((panel.At(x, y) == kBlack) == floor) {
        if (wrong++ == 0) ADD_FAILURE() << "first wrong pixel at " << x << "," << y;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(Backdrop, NightSkyOverABlackHill) {
  const Picture bk = Load("bk");
  ASSERT_EQ(bk.pixels.size(), 96u * 208u);
  // Two points of the sky are sampled, and the whole bottom row must be black.
  EXPECT_EQ(bk.At(0, 0), kSky);
  EXPECT_EQ(bk.At(95, 100), kSky);
  for (int x = 0; x < bk.width; ++x) ASSERT_EQ(bk.At(x, bk.height - 1), kBlack) << x;
}

// ---------------------------------------------------------------- icon

std::uint32_t Le(std::span<const std::uint8_t> b, std::size_t at, int size) {
  std::uint32_t v = 0;
  // Builds the value from the last of `size` bytes down, so it reads little-endian, e.g. bytes 1,
  // 2 give 513.
  for (int i = size - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<std::size_t>(i)];
  return v;
}

TEST(Icon, HoldsOneThirtyTwoPixelImageOf256ColoursWithItsMask) {
  const std::span<const std::uint8_t> ico = Find("MAINICON");
  ASSERT_GE(ico.size(), 22u + 40u);
  EXPECT_EQ(Le(ico, 0, 2), 0u);
  EXPECT_EQ(Le(ico, 2, 2), 1u) << "type: icon";
  EXPECT_EQ(Le(ico, 4, 2), 1u) << "one image";
  // Byte 6 onward is the single directory entry: width, height, colour count, then bit count at
  // 12, byte size at 14 and offset at 18. The image must end exactly at the end of the data.
  EXPECT_EQ(ico[6], 32);
  EXPECT_EQ(ico[7], 32);
  EXPECT_EQ(ico[8], 0) << "256 colours";
  EXPECT_EQ(Le(ico, 12, 2), 8u);
  const std::uint32_t size = Le(ico, 14, 4), offset = Le(ico, 18, 4);
  ASSERT_EQ(offset + size, ico.size());
  // The 8-bit image is a 40-byte header and a 256-entry palette of 4 bytes. The pixels take one
  // byte each, 1024 in all. The mask has 32 rows of 32 one-bit pixels, 4 bytes a row.
  constexpr std::uint32_t kPalette = 256 * 4, kColourBits = 32 * 32, kMaskBits = 32 * 4;
  ASSERT_EQ(size, 40 + kPalette + kColourBits + kMaskBits);
  EXPECT_EQ(Le(ico, offset, 4), 40u);
  EXPECT_EQ(Le(ico, offset + 4, 4), 32u);
  // The height in the header is doubled, as for a colour image with its mask.
  EXPECT_EQ(Le(ico, offset + 8, 4), 64u) << "colour image and mask, stacked";
  EXPECT_EQ(Le(ico, offset + 14, 2), 8u);
  // The mask is stored bottom row first; a set bit is transparent.
  const std::size_t mask = offset + 40 + kPalette + kColourBits;
  auto transparent = [&](int x, int y) {
    // Row y sits at (31 - y) * 4 and pixel x at byte x / 8, most significant bit first. For
    // example, (0, 0) reads bit 7 of the last mask row's first byte.
    const std::uint8_t byte = ico[mask + static_cast<std::size_t>((31 - y) * 4 + x / 8)];
    return (byte >> (7 - x % 8) & 1) != 0;
  };
  EXPECT_TRUE(transparent(0, 0));
  EXPECT_TRUE(transparent(31, 31));
  EXPECT_FALSE(transparent(16, 16));
}

}  // namespace
}  // namespace assets

namespace assets {
namespace {

TEST(EmbeddedBytes, ReadTheSameAfterTheirPagesAreGivenBack) {
  std::vector<std::vector<std::uint8_t>> before;
  // The bytes are copied before ReleasePages. The test then passes only if Find gives back spans
  // equal to those copies afterwards.
  const char* names[] = {"bk", "Image2", "XR", "XS"};  // the largest, over many pages
  for (const char* name : names) before.emplace_back(Find(name).begin(), Find(name).end());
  ReleasePages();
  for (std::size_t i = 0; i < std::size(names); ++i) {
    const std::span<const std::uint8_t> after = Find(names[i]);
    EXPECT_TRUE(std::equal(after.begin(), after.end(), before[i].begin(), before[i].end())) << names[i];
  }
}

}  // namespace
}  // namespace assets
