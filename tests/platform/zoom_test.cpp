// Whole-number zoom: the rules for the factor, the enlarging copy to the
// screen, and windows shown enlarged with the pointer mapped back.
#include "platform/zoom.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/flat_button.h"
#include "platform/screen_copy.h"
#include "tests/platform/window_test_support.h"

namespace platform {
namespace {

TEST(Zoom, DefaultIsTheLargestWithinTwoFifthsOfTheUsableHeight) {
  struct Case {
    int usableHeight, expected;
  };
  const Case cases[] = {{768, 1},  {1080, 1}, {1334, 1},   {1335, 2}, {1440, 2}, {2002, 2},
                        {2160, 3}, {4320, 6}, {100000, 8}, {100, 1},  {0, 1}};
  for (const Case c : cases) EXPECT_EQ(DefaultZoom(267, c.usableHeight), c.expected) << c.usableHeight;
}

TEST(Zoom, LargestIsTheLargestThatFitsBothWays) {
  struct Case {
    Rect usable;
    int expected;
  };
  const Case cases[] = {{{0, 0, 1024, 768}, 2}, {{0, 0, 2560, 1440}, 5}, {{0, 0, 3840, 2160}, 8},
                        {{0, 0, 359, 5000}, 2}, {{50, 50, 240, 534}, 2}, {{0, 0, 239, 533}, 1},
                        {{0, 0, 100, 200}, 1}};
  for (const Case c : cases) {
    EXPECT_EQ(LargestZoom(120, 267, c.usable), c.expected) << c.usable.w << "x" << c.usable.h;
  }
}

TEST(Zoom, OpeningFactor) {
  struct Case {
    std::optional<int> asked, saved;
    int largest, byDefault, expected;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, 5, 2, 2},  // nothing chosen: the default
      {std::nullopt, 4, 5, 2, 4},             // the player's choice
      {std::nullopt, 4, 3, 2, 3},             // ... as far as the display allows
      {std::nullopt, 0, 5, 2, 2},             // a saved value that is no factor
      {std::nullopt, 9, 8, 2, 2},
      {std::nullopt, -3, 5, 2, 2},
      {6, 4, 3, 2, 6},  // asked for this run: taken as it is
      {1, 4, 5, 3, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OpeningZoom(c.asked, c.saved, c.largest, c.byDefault), c.expected)
        << ::testing::PrintToString(c.asked) << " " << ::testing::PrintToString(c.saved);
  }
}

TEST(Zoom, WindowPixelsMapBackRoundingDown) {
  struct Case {
    int pixel, factor, expected;
  };
  const Case cases[] = {{0, 3, 0},   {2, 3, 0},   {3, 3, 1},   {359, 3, 119}, {-1, 3, -1},
                        {-3, 3, -1}, {-4, 3, -2}, {17, 1, 17}, {-5, 1, -5},   {15, 8, 1}};
  for (const Case c : cases) EXPECT_EQ(Unzoom(c.pixel, c.factor), c.expected) << c.pixel << "/" << c.factor;
}

TEST(Zoom, ResizingKeepsTheCentreAndStaysOnTheScreen) {
  const Rect screen{0, 0, 1024, 768};
  // Grown step by step and shrunk again: back where it was.
  Rect at{452, 250, 120, 267};
  for (int k : {2, 3, 2, 1}) at = ResizeAroundCentre(at, 120 * k, 267 * k, screen);
  EXPECT_EQ(at, (Rect{452, 250, 120, 267}));
  EXPECT_EQ(ResizeAroundCentre({452, 250, 120, 267}, 240, 534, screen), (Rect{392, 117, 240, 534}));
  // Near an edge, moved just enough to stay on the screen.
  EXPECT_EQ(ResizeAroundCentre({900, 10, 120, 267}, 240, 534, screen), (Rect{784, 0, 240, 534}));
  EXPECT_EQ(ResizeAroundCentre({-30, 700, 120, 267}, 120, 267, screen), (Rect{0, 501, 120, 267}));
  // Too large for the screen: around the centre all the same.
  EXPECT_EQ(ResizeAroundCentre({452, 250, 120, 267}, 360, 801, screen), (Rect{332, -17, 360, 801}));
  // The screen's area need not start at 0.
  EXPECT_EQ(ResizeAroundCentre({1100, 40, 120, 267}, 240, 534, {1024, 30, 1024, 700}), (Rect{1040, 30, 240, 534}));
}

// A picture whose every pixel differs from its neighbours.
Surface Distinct(int width, int height) {
  Surface picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      picture.setPixel(x, y, Rgb{static_cast<std::uint8_t>(40 * x + 1), static_cast<std::uint8_t>(30 * y + 2), 77});
    }
  }
  return picture;
}

// Every screen pixel as 0xRRGGBB, whatever the surface's layout.
std::vector<std::uint32_t> ScreenPixels(SDL_Surface* screen) {
  SDL_Surface* plain = SDL_ConvertSurfaceFormat(screen, SDL_PIXELFORMAT_ARGB8888, 0);
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < plain->h; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(plain->pixels) + y * plain->pitch);
    for (int x = 0; x < plain->w; ++x) pixels.push_back(row[x] & 0xFFFFFFu);
  }
  SDL_FreeSurface(plain);
  return pixels;
}

// Each pixel of `area` becomes an exact block; nothing else on the screen
// changes, and blocks cut by the screen's edge are cut.
TEST(Zoom, CopyToScreenEnlargesOnlyTheAreaInEveryLayout) {
  const Surface picture = Distinct(6, 4);
  const std::uint32_t untouched = 0x123456;
  struct Case {
    Rect area;
    int zoom, screenWidth, screenHeight;
  };
  const Case cases[] = {
      {{1, 1, 3, 2}, 1, 6, 4},    {{1, 1, 3, 2}, 2, 12, 8},  {{0, 0, 6, 4}, 3, 18, 12},
      {{2, 0, 4, 3}, 8, 48, 32},  {{0, 0, 6, 4}, 3, 16, 11},  // the screen cuts the last blocks
      {{-2, 3, 20, 9}, 2, 12, 8},                             // the area reaches past the picture
      {{5, 3, 1, 1}, 4, 22, 14},                              // one pixel, its block cut at the corner
  };
  for (Uint32 format :
       {SDL_PIXELFORMAT_XRGB8888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_BGR24}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << SDL_GetPixelFormatName(format) << " zoom " << c.zoom << " area " << c.area.x
                                        << "," << c.area.y << " " << c.area.w << "x" << c.area.h);
      SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, c.screenWidth, c.screenHeight, 32, format);
      ASSERT_NE(screen, nullptr);
      SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0x12, 0x34, 0x56));
      CopyToScreen(picture, c.area, screen, c.zoom);
      const std::vector<std::uint32_t> shown = ScreenPixels(screen);
      const Rect inside = Intersect(c.area, {0, 0, picture.width(), picture.height()});
      int wrong = 0;
      for (int y = 0; y < c.screenHeight; ++y) {
        for (int x = 0; x < c.screenWidth; ++x) {
          const int px = x / c.zoom, py = y / c.zoom;
          const Rgb p = picture.pixel(px, py);
          const std::uint32_t expected =
              Contains(inside, px, py) ? (std::uint32_t{p.r} << 16 | std::uint32_t{p.g} << 8 | p.b) : untouched;
          if (shown[y * c.screenWidth + x] != expected && ++wrong <= 3) {
            ADD_FAILURE() << "screen pixel " << x << "," << y << ": " << std::hex << shown[y * c.screenWidth + x]
                          << " for " << expected;
          }
        }
      }
      SDL_FreeSurface(screen);
    }
  }
}

class ZoomedWindowTest : public testing::WindowTest {};

// A control that notes where presses land on it.
class Target : public Control {
 public:
  using Control::Control;
  void paint(Surface&, Rect) const override {}
  void mouseDown(MouseButton, int x, int y) override { presses.push_back({x, y}); }
  std::vector<Point> presses;
};

TEST_F(ZoomedWindowTest, ShowsEnlargedAndMapsThePointerBack) {
  EventLoop loop;
  loop.setZoom(3);
  Window window(loop, 40, 30);
  Image& image = window.add<Image>(Rect{0, 0, 40, 30}, Distinct(40, 30));
  Target& target = window.add<Target>(Rect{10, 10, 5, 5});
  FlatButton& button = window.add<FlatButton>(Rect{20, 0, 8, 8}, std::nullopt);
  int clicks = 0;
  button.onClick = [&] { ++clicks; };
  (void)image;
  window.show();
  loop.pumpPending();

  SDL_Window* sdlWindow = SDL_GetWindowFromID(window.id());
  int w = 0, h = 0;
  SDL_GetWindowSize(sdlWindow, &w, &h);
  EXPECT_EQ(w, 120);
  EXPECT_EQ(h, 90);
  SDL_Surface* screen = SDL_GetWindowSurface(sdlWindow);
  ASSERT_NE(screen, nullptr);
  const std::vector<std::uint32_t> shown = ScreenPixels(screen);
  for (auto [x, y] : {std::pair{0, 0}, {2, 2}, {3, 0}, {119, 89}, {61, 47}}) {
    const Rgb p = window.picture().pixel(x / 3, y / 3);
    EXPECT_EQ(shown[y * 120 + x], std::uint32_t{p.r} << 16 | std::uint32_t{p.g} << 8 | p.b) << x << "," << y;
  }

  // Window pixels 30 to 44 are picture pixels 10 to 14: on the target.
  for (auto [x, y] : {std::pair{29, 35}, {30, 30}, {44, 44}, {45, 40}}) {
    PushButton(window, true, x, y);
    PushButton(window, false, x, y);
  }
  // The button's picture pixels 20 to 27 are window pixels 60 to 83.
  PushButton(window, true, 83, 5);
  PushButton(window, false, 83, 5);
  PushButton(window, true, 84, 5);
  PushButton(window, false, 84, 5);
  loop.pumpPending();
  EXPECT_EQ(target.presses, (std::vector<Point>{{10, 10}, {14, 14}}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ZoomedWindowTest, AChangeResizesEveryWindowAroundItsCentre) {
  EventLoop loop;
  Window main(loop, 120, 267), dialog(loop, 161, 129);
  main.show();
  const Point at = main.position();
  loop.setZoom(2);
  Window later(loop, 10, 10);
  for (const Window* window : {&main, &dialog, &later}) {
    int w = 0, h = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(window->id()), &w, &h);
    EXPECT_EQ(w, window->width() * 2);
    EXPECT_EQ(h, window->height() * 2);
    EXPECT_EQ(window->zoom(), 2);
  }
  EXPECT_EQ(main.position(), (Point{at.x - 60, at.y - 133}));
  loop.setZoom(1);
  EXPECT_EQ(main.position(), at);
  loop.setZoom(0);
  EXPECT_EQ(loop.zoom(), 1);
}

}  // namespace
}  // namespace platform
