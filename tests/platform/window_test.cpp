// Windows and the event loop: routing, key preview, nested pumping, the
// tick timer, modal showing, placement and what reaches the screen.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/edit_box.h"
#include "platform/flat_button.h"
#include "tests/platform/window_test_support.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

class EventLoopTest : public testing::WindowTest {
 protected:
  // Counts tick events waiting in SDL's queue without taking them off: with a null array and
  // SDL_PEEKEVENT, SDL_PeepEvents returns how many events of the timer's type are queued.
  // SDL_PumpEvents first moves pending events into the queue. The const_cast is there only to
  // reach timer().
  static int QueuedTicks(const EventLoop& loop) {
    auto& timer = const_cast<EventLoop&>(loop).timer();
    SDL_PumpEvents();
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, timer.eventType(), timer.eventType());
  }
  // What the screen shows at (x, y) of the window.
  static Rgb ScreenPixel(const Window& window, int x, int y) {
    SDL_Surface* screen = SDL_GetWindowSurface(SDL_GetWindowFromID(window.id()));
    // No surface gives a default Rgb, so a comparison against the picture fails instead of
    // crashing.
    if (!screen) return {};
    Uint8 r, g, b;
    Uint32 value = 0;
    // Row y starts y * pitch bytes in and column x is x * BytesPerPixel bytes on. Copying only
    // BytesPerPixel bytes keeps the read inside the pixel, and SDL_GetRGB then decodes the value
    // by the surface's own format.
    std::memcpy(&value, static_cast<Uint8*>(screen->pixels) + y * screen->pitch + x * screen->format->BytesPerPixel,
                screen->format->BytesPerPixel);
    SDL_GetRGB(value, screen->format, &r, &g, &b);
    return Rgb{r, g, b};
  }
};

// Several keycodes map to one Key: Return and keypad Enter both give Enter, and Plus, Equals and
// keypad Plus all give Plus. Keys the program does not use, such as 'a', Escape and keypad 4, give
// Key::Other.
TEST_F(EventLoopTest, KeyTable) {
  const std::vector<std::pair<SDL_Keycode, Key>> table = {{SDLK_RETURN, Key::Enter},
                                                          {SDLK_KP_ENTER, Key::Enter},
                                                          {SDLK_LEFT, Key::Left},
                                                          {SDLK_RIGHT, Key::Right},
                                                          {SDLK_UP, Key::Up},
                                                          {SDLK_DOWN, Key::Down},
                                                          {SDLK_BACKSPACE, Key::Backspace},
                                                          {SDLK_DELETE, Key::Delete},
                                                          {SDLK_HOME, Key::Home},
                                                          {SDLK_END, Key::End},
                                                          {SDLK_PLUS, Key::Plus},
                                                          {SDLK_EQUALS, Key::Plus},
                                                          {SDLK_KP_PLUS, Key::Plus},
                                                          {SDLK_MINUS, Key::Minus},
                                                          {SDLK_KP_MINUS, Key::Minus},
                                                          {SDLK_p, Key::P},
                                                          {SDLK_a, Key::Other},
                                                          {SDLK_ESCAPE, Key::Other},
                                                          {SDLK_KP_4, Key::Other}};
  for (const auto& [keycode, key] : table) EXPECT_EQ(KeyFromKeycode(keycode), key) << keycode;
}

TEST_F(EventLoopTest, EventsGoToTheirOwnWindow) {
  EventLoop loop;
  Window main(loop, 50, 50), other(loop, 50, 50);
  std::vector<Key> mainKeys, otherKeys;
  int mainCloses = 0, otherCloses = 0;
  main.onKeyDown = [&](Key k, bool) { mainKeys.push_back(k); };
  other.onKeyDown = [&](Key k, bool) { otherKeys.push_back(k); };
  main.onCloseRequest = [&] { ++mainCloses; };
  other.onCloseRequest = [&] { ++otherCloses; };

  PushKey(main, SDLK_LEFT);
  PushKey(other, SDLK_RIGHT);
  // An event whose windowID matches no window of the loop must reach neither handler and must not
  // stop the pump.
  SDL_Event stray{};
  stray.type = SDL_KEYDOWN;
  stray.key.windowID = 9999;  // a window that is not ours
  stray.key.keysym.sym = SDLK_UP;
  SDL_PushEvent(&stray);
  PushWindowEvent(other, SDL_WINDOWEVENT_CLOSE);
  loop.pumpPending();
  EXPECT_EQ(mainKeys, std::vector<Key>{Key::Left});
  EXPECT_EQ(otherKeys, std::vector<Key>{Key::Right});
  EXPECT_EQ(mainCloses, 0);
  EXPECT_EQ(otherCloses, 1);

  // The system's quit request closes the main window, the first made.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  loop.pumpPending();
  EXPECT_EQ(mainCloses, 1);
  EXPECT_EQ(otherCloses, 1);
}

// The window's onKeyDown runs before the focused edit box handles the key. show() selects all of
// "Foo", so the first Backspace is seen with "Foo" still there. The second is seen with "" because
// the box has already deleted the selection, and its repeat flag comes through as true.
TEST_F(EventLoopTest, WindowSeesKeysBeforeTheFocusedControl) {
  EventLoop loop;
  Window window(loop, 100, 40);
  EditBox& box = window.add<EditBox>(Rect{0, 0, 60, 20}, font_);
  box.setText("Foo");
  window.show();                                   // selects the whole text
  std::vector<std::pair<std::string, bool>> seen;  // the box's text, the repeat flag
  std::vector<Key> released;
  window.onKeyDown = [&](Key, bool repeat) { seen.emplace_back(box.text(), repeat); };
  window.onKeyUp = [&](Key k) { released.push_back(k); };
  PushKey(window, SDLK_BACKSPACE);
  PushKey(window, SDLK_BACKSPACE, true, true);
  // A key-up of keypad Enter reaches onKeyUp as Key::Enter and never reaches onKeyDown.
  PushKey(window, SDLK_KP_ENTER, false);
  loop.pumpPending();
  const std::vector<std::pair<std::string, bool>> expected = {{"Foo", false}, {"", true}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(released, std::vector<Key>{Key::Enter});
}

// The handler for Left calls pumpPending again, and the inner pump handles Right and Up at depth
// 2. The outer pump then finds nothing left, so each key is handled once and in queue order.
TEST_F(EventLoopTest, PumpPendingHandlesEverythingWaitingAndNests) {
  EventLoop loop;
  Window window(loop, 50, 50);
  std::vector<Key> keys;
  int depth = 0, deepest = 0;
  window.onKeyDown = [&](Key k, bool) {
    keys.push_back(k);
    ++depth;
    deepest = std::max(deepest, depth);
    if (k == Key::Left) loop.pumpPending();  // as a pause in the middle of work does
    --depth;
  };
  PushKey(window, SDLK_LEFT);
  PushKey(window, SDLK_RIGHT);
  PushKey(window, SDLK_UP);
  loop.pumpPending();
  EXPECT_EQ(keys, (std::vector<Key>{Key::Left, Key::Right, Key::Up}));
  EXPECT_EQ(deepest, 2);
  EXPECT_FALSE(SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT));
}

// With a one-hour interval nothing fires by itself, and fire() reports whether it queued a tick.
// While the timer is off it queues nothing. Once it is on, a second tick is refused while one
// still waits, so three fires leave exactly one queued. After pumpPending delivers that tick,
// fire() can queue another.
TEST_F(EventLoopTest, AtMostOneTickWaits) {
  EventLoop loop(1h);  // the system timer never fires; fire() stands in for it
  int ticks = 0;
  loop.onTick = [&] { ++ticks; };
  EXPECT_FALSE(loop.timer().fire());  // off
  EXPECT_EQ(QueuedTicks(loop), 0);

  loop.setTimerEnabled(true);
  EXPECT_TRUE(loop.timer().fire());
  EXPECT_FALSE(loop.timer().fire());
  EXPECT_FALSE(loop.timer().fire());
  EXPECT_EQ(QueuedTicks(loop), 1);
  loop.pumpPending();
  EXPECT_EQ(ticks, 1);

  EXPECT_TRUE(loop.timer().fire());  // taken off the queue, so the next may come
  loop.pumpPending();
  EXPECT_EQ(ticks, 2);

  loop.setTimerEnabled(false);
  EXPECT_FALSE(loop.timer().fire());
}

// A 60 ms sleep spans about twelve 5 ms intervals, yet the pump sees one tick and leaves none
// queued. run() then waits for each further tick, and onTick calls quit() on the third, which
// makes run() return with quitting() true.
TEST_F(EventLoopTest, RealTimerTicksWithoutPilingUp) {
  EventLoop loop(5ms);
  int ticks = 0;
  loop.onTick = [&] {
    if (++ticks == 3) loop.quit();
  };
  loop.setTimerEnabled(true);
  // Busy elsewhere for many intervals: the next pump delivers one late
  // tick, not a burst of them.
  std::this_thread::sleep_for(60ms);
  loop.pumpPending();
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(QueuedTicks(loop), 0);

  loop.run();  // waits for the ticks as they fall due; returns after the third
  EXPECT_EQ(ticks, 3);
  EXPECT_TRUE(loop.quitting());
}

// During runModal, main's key, click and close request are dropped, not kept for later; the later
// count of 1 key proves that. The expose still repaints main, the queued tick still reaches
// onTick, and the dialog's own close request reaches its handler but does not end the modal. Only
// the Enter key-up sets done, which makes the predicate end the run and hide the dialog.
TEST_F(EventLoopTest, ModalDialogKeepsTheOtherWindowOutButTicksGoOn) {
  EventLoop loop(1h);
  Window main(loop, 50, 50), dialog(loop, 40, 40);
  Image& panel = main.add<Image>(Rect{0, 0, 50, 50});
  FlatButton& button = main.add<FlatButton>(Rect{0, 0, 20, 20}, std::nullopt);
  int mainKeys = 0, clicks = 0, ticks = 0, dialogCloses = 0, mainCloses = 0;
  bool done = false;
  main.onKeyDown = [&](Key, bool) { ++mainKeys; };
  main.onCloseRequest = [&] { ++mainCloses; };
  button.onClick = [&] { ++clicks; };
  dialog.onKeyUp = [&](Key k) { done = k == Key::Enter; };
  dialog.onCloseRequest = [&] { ++dialogCloses; };
  loop.onTick = [&] { ++ticks; };
  loop.setTimerEnabled(true);
  main.show();
  loop.pumpPending();

  panel.picture().fill({0, 0, 50, 50}, Rgb{9, 8, 7});  // seen only if the expose repaints
  PushKey(main, SDLK_LEFT);
  PushButton(main, true, 5, 5);
  PushButton(main, false, 5, 5);
  PushWindowEvent(main, SDL_WINDOWEVENT_CLOSE);
  PushWindowEvent(main, SDL_WINDOWEVENT_EXPOSED);
  loop.timer().fire();
  PushWindowEvent(dialog, SDL_WINDOWEVENT_CLOSE);
  PushKey(dialog, SDLK_RETURN, false);
  bool shownWhileModal = false;
  loop.runModal(dialog, [&] {
    // Checks on each call of the predicate that the dialog is shown and is the loop's modal
    // window.
    shownWhileModal = shownWhileModal || (dialog.shown() && loop.modal() == &dialog);
    return done;
  });

  EXPECT_TRUE(shownWhileModal);
  EXPECT_FALSE(dialog.shown());
  EXPECT_EQ(loop.modal(), nullptr);
  EXPECT_EQ(mainKeys, 0);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(mainCloses, 0);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(dialogCloses, 1);
  // (30, 30) lies on the panel outside the 20 x 20 button, so it shows the panel's fill only if
  // main was repainted.
  EXPECT_EQ(main.picture().pixel(30, 30), (Rgb{9, 8, 7}));

  // Afterwards the main window takes keys and clicks again.
  PushKey(main, SDLK_LEFT);
  PushButton(main, true, 5, 5);
  PushButton(main, false, 5, 5);
  loop.pumpPending();
  EXPECT_EQ(mainKeys, 1);
  EXPECT_EQ(clicks, 1);
}

// Jobs given to afterFirstFrame run neither before the window is shown nor from pumpPending. They
// run from run() once the picture has been painted, in the order they were added. The second job's
// quit() is what lets run() return.
TEST_F(EventLoopTest, JobsAfterTheFirstFrameRunOnceItIsOnScreenFromTheLoopItself) {
  EventLoop loop(1h);
  Window main(loop, 30, 30);
  main.add<Image>(Rect{0, 0, 30, 30}).picture().fill({0, 0, 30, 30}, Rgb{1, 2, 3});
  std::vector<std::string> ran;
  loop.afterFirstFrame([&] { ran.push_back(main.picture().pixel(5, 5) == Rgb{1, 2, 3} ? "painted" : "unpainted"); });
  loop.afterFirstFrame([&] {
    ran.push_back("second");
    loop.quit();
  });
  loop.pumpPending();
  EXPECT_TRUE(ran.empty()) << "the window is not shown yet";
  main.show();
  loop.pumpPending();
  EXPECT_TRUE(ran.empty()) << "never from inside a pump, which handlers run";
  loop.run();
  EXPECT_EQ(ran, (std::vector<std::string>{"painted", "second"}));
}

// The first show centres the window on display 0 with integer halving. On a 1024 x 768 display at
// (0, 0) a 120 x 267 window goes to (452, 250), since (768 - 267) / 2 = 250. A later show keeps
// where moveTo put it. A window larger than the display is placed at the display's origin rather
// than at a negative offset.
TEST_F(EventLoopTest, FirstShowingIsCentredLaterOnesKeepThePlace) {
  EventLoop loop;
  SDL_Rect screen;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0);
  Window window(loop, 120, 267);
  window.show();
  EXPECT_EQ(window.position(), (Point{screen.x + (screen.w - 120) / 2, screen.y + (screen.h - 267) / 2}));
  window.moveTo({5, 7});
  window.hide();
  window.show();
  EXPECT_EQ(window.position(), (Point{5, 7}));

  Window huge(loop, screen.w + 200, screen.h + 100);
  huge.show();
  EXPECT_EQ(huge.position(), (Point{screen.x, screen.y}));
}

TEST_F(EventLoopTest, ScreenShowsThePicture) {
  EventLoop loop;
  Window window(loop, 30, 20);
  Image& image = window.add<Image>(Rect{0, 0, 30, 20});
  image.picture().fill({0, 0, 30, 20}, Rgb{1, 2, 3});
  image.picture().fill({10, 5, 4, 4}, Rgb{250, 128, 7});
  window.show();
  loop.pumpPending();
  // Checks the corner (0, 0) in the background, (11, 6) inside the 4 x 4 square at (10, 5), and
  // the far corner (29, 19).
  for (auto [x, y] : {std::pair{0, 0}, {11, 6}, {29, 19}}) {
    EXPECT_EQ(ScreenPixel(window, x, y), window.picture().pixel(x, y)) << x << "," << y;
  }
}

// Pumping while the window is hidden does not paint its picture; the first pump after show() does.
TEST_F(EventLoopTest, HiddenWindowsArePaintedOnceShown) {
  EventLoop loop;
  Window window(loop, 10, 10);
  window.add<Image>(Rect{0, 0, 10, 10}).picture().fill({0, 0, 10, 10}, Rgb{9, 8, 7});
  loop.pumpPending();
  EXPECT_NE(window.picture().pixel(5, 5), (Rgb{9, 8, 7}));
  window.show();
  loop.pumpPending();
  EXPECT_EQ(window.picture().pixel(5, 5), (Rgb{9, 8, 7}));
}

}  // namespace
}  // namespace platform
