// Where the start-up time of the game goes: runs the same start as the
// program, timing each phase, and prints them. Takes the display and the
// drivers from the environment. When LAUNCH_NS holds the wall-clock time of
// the launch in nanoseconds (e.g. LAUNCH_NS=$(date +%s%N) measure_phases),
// the time before main (loading the libraries) is shown too.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/event_loop.h"
#include "platform/text.h"
#include "platform/video.h"
#include "ui/name.h"
#include "ui/u1.h"

namespace {

using Clock = std::chrono::steady_clock;

class Phases {
 public:
  void mark(const char* name) {
    const Clock::time_point now = Clock::now();
    std::printf("  %-40s %7.1f ms\n", name, std::chrono::duration<double, std::milli>(now - last_).count());
    last_ = now;
  }
  double total() const { return std::chrono::duration<double, std::milli>(last_ - first_).count(); }

 private:
  Clock::time_point first_ = Clock::now();
  Clock::time_point last_ = first_;
};

void BeforeMain() {
  const char* launch = std::getenv("LAUNCH_NS");
  if (!launch) return;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const double ms = (std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() - std::atoll(launch)) / 1e6;
  std::printf("  %-40s %7.1f ms\n", "launch to main (libraries)", ms);
}

}  // namespace

int main() {
  try {
    BeforeMain();
    Phases phases;
    platform::Video video;
    phases.mark("display and SDL video");
    platform::EventLoop loop;
    phases.mark("event loop and timer");
    const auto font = platform::Font::Open({platform::Weight::Bold, 12});
    phases.mark("fontconfig: the face found");
    font->lineHeight();  // faces are opened when first used
    phases.mark("the face opened");
    ui::Tmainform form(loop);
    phases.mark("main window and creation sequence");
    ui::TNameform nameform(loop, form);
    phases.mark("the name dialog");
    // Runs before the window's own work after its first frame.
    loop.afterFirstFrame([&] { phases.mark("showing and the first frame"); });
    form.Show();
    loop.pumpPending();
    phases.mark("after the frame: the audio output opened");
    std::printf("  %-40s %7.1f ms\n", "total from main", phases.total());
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "measure_phases: %s\n", error.what());
    return 1;
  }
}
