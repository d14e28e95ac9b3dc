// Where the start-up time and memory of the game go: runs the same start as
// the program, up to the game controllers brought up after the first frame,
// and prints for each phase its time and how much the resident memory grew
// (with the resident size and the peak so far). Takes the display and the
// drivers from the environment. When LAUNCH_NS holds the wall-clock time of
// the launch in nanoseconds (e.g. LAUNCH_NS=$(date +%s%N) measure_phases),
// the time before main (loading the libraries) is shown too. With
// --first-frame it stops once the audio output is open, as the floor's
// --first-frame does, for counting what the start takes up to its frame.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "platform/event_loop.h"
#include "platform/text.h"
#include "platform/video.h"
#include "ui/name.h"
#include "ui/u1.h"

namespace {

using Clock = std::chrono::steady_clock;

long StatusKb(const char* key) {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return 0;
  char line[256];
  long kb = 0;
  const std::size_t length = std::strlen(key);
  while (std::fgets(line, sizeof line, status)) {
    if (std::strncmp(line, key, length) == 0) kb = std::atol(line + length);
  }
  std::fclose(status);
  return kb;
}
long ResidentKb() { return StatusKb("VmRSS:"); }
long PeakKb() { return StatusKb("VmHWM:"); }

class Phases {
 public:
  void mark(const char* name) {
    const Clock::time_point now = Clock::now();
    const long resident = ResidentKb();
    std::printf("  %-40s %7.1f ms %+7ld kB  (resident %ld kB, peak %ld kB)\n", name,
                std::chrono::duration<double, std::milli>(now - last_).count(), resident - lastResident_, resident,
                PeakKb());
    last_ = now;
    lastResident_ = resident;
  }
  double total() const { return std::chrono::duration<double, std::milli>(last_ - first_).count(); }

 private:
  Clock::time_point first_ = Clock::now();
  Clock::time_point last_ = first_;
  long lastResident_ = ResidentKb();
};

void BeforeMain() {
  const char* launch = std::getenv("LAUNCH_NS");
  if (!launch) return;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const double ms = (std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() - std::atoll(launch)) / 1e6;
  std::printf("  %-40s %7.1f ms\n", "launch to main (libraries)", ms);
}

}  // namespace

int main(int argc, char** argv) {
  const bool firstFrameOnly = argc > 1 && std::strcmp(argv[1], "--first-frame") == 0;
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
    ui::NameformOnDemand nameform(loop, form);
    form.SetNameDialog(nameform);
    // The jobs run in the order the game gives them: this mark, the
    // window's own work after its first frame, then the controllers.
    loop.afterFirstFrame([&] { phases.mark("showing and the first frame"); });
    form.Show();
    loop.afterFirstFrame([&] {
      phases.mark("after the frame: audio output, pages let go");
      if (!firstFrameOnly) {
        form.StartControllers();
        phases.mark("game controllers started");
      }
      loop.quit();
    });
    loop.run();
    std::printf("  %-40s %7.1f ms\n", "total from main", phases.total());
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "measure_phases: %s\n", error.what());
    return 1;
  }
}
