// How soon a cue started at once is heard: the distance from the PlayWave
// call to its first non-silent sample in the output, written by SDL's disk
// audio driver to a file, which it writes one device buffer at a time and
// then plays for the length of that buffer, as a sound card would.
//
//   cue_latency [CUES]        (default 20 of each kind)
//
// Two kinds of cue: while the output is open (in play), and while it has
// been let go (outside play), when the cue itself opens it again.

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "assets/assets.h"
#include "platform/audio_device.h"
#include "sound/mixer.h"
#include "sound/wave_reader.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kChannel = 0;

// Stands between the device and the mixer and notes when each buffer was
// handed over and where in the output it began.
class Spy final : public platform::AudioSource {
 public:
  explicit Spy(platform::AudioSource& mixer) : mixer_(mixer) {}
  void FillAudio(std::span<std::int16_t> samples) override {
    const auto now = Clock::now().time_since_epoch().count();
    mixer_.FillAudio(samples);
    const std::int64_t start = handed_.load();
    last_start_.store(start);
    last_time_.store(now);
    handed_.store(start + static_cast<std::int64_t>(samples.size()));
  }
  void Reset() { handed_ = 0, last_start_ = -1, last_time_ = 0; }
  // The output position being heard now, counted from the device's opening;
  // -1 before its first buffer.
  double HeardNow() const {
    const std::int64_t start = last_start_.load();
    if (start < 0) return -1;
    const double since =
        std::chrono::duration<double>(Clock::now().time_since_epoch() - Clock::duration(last_time_.load())).count();
    return std::min<double>(start + since * sound::kOutputRate, static_cast<double>(handed_.load()));
  }
  Clock::time_point FirstBufferTime() const { return Clock::time_point(Clock::duration(last_time_.load())); }

 private:
  platform::AudioSource& mixer_;
  std::atomic<std::int64_t> handed_{0}, last_start_{-1};
  std::atomic<Clock::rep> last_time_{0};
};

std::vector<std::int16_t> ReadOutput(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
  return samples;
}

std::int64_t FirstSound(const std::vector<std::int16_t>& output, std::int64_t from) {
  const auto at = std::find_if(output.begin() + std::clamp<std::int64_t>(from, 0, std::ssize(output)), output.end(),
                               [](std::int16_t s) { return s != 0; });
  return at == output.end() ? -1 : at - output.begin();
}

void Report(const char* what, std::vector<double> ms) {
  if (ms.empty()) {
    std::printf("%-46s no figure\n", what);
    return;
  }
  std::sort(ms.begin(), ms.end());
  std::printf("%-46s median %5.1f ms, max %5.1f ms (%zu cues; target 30 ms)\n", what, ms[ms.size() / 2], ms.back(),
              ms.size());
}

}  // namespace

int main(int argc, char** argv) {
  const int cues = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  char dir[] = "/tmp/cue_latency.XXXXXX";
  if (!mkdtemp(dir)) return 1;
  const std::string file = std::string(dir) + "/output.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, SDL_NUM_LOG_PRIORITIES);  // the driver's warning at every opening
  int status = 0;
  try {
    std::optional<Spy> spy;
    sound::Mixer mixer({.activated = true, .channels = 1u << kChannel}, [&](platform::AudioSource& source) {
      if (!spy) spy.emplace(source);
      spy->Reset();
      return std::make_unique<platform::AudioDevice>(*spy, sound::kOutputRate, sound::kDeviceBufferSamples);
    });
    const sound::WaveId wave = mixer.OpenWaveResource("XS");
    // Where the recording itself first leaves silence.
    const std::int64_t lead = FirstSound(sound::ReadWave(assets::Find("XS")), 0);
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> jitter(0, 40);

    // In play: the output stays open; each cue lands somewhere in a buffer.
    mixer.StartOutput();
    mixer.SetInPlay(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::vector<double> heard_at;
    for (int i = 0; i < cues; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(250 + jitter(random)));
      heard_at.push_back(spy->HeardNow());
      mixer.PlayWave(kChannel, wave, sound::StartNow);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    mixer.SetInPlay(false);
    while (mixer.HasDevice()) {  // let it go, as outside play
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      mixer.SetInPlay(false);
    }
    std::vector<double> open_ms;
    const std::vector<std::int16_t> output = ReadOutput(file);
    for (double at : heard_at) {
      const std::int64_t first = FirstSound(output, static_cast<std::int64_t>(at));
      if (at >= 0 && first >= 0) open_ms.push_back((first - lead - at) * 1000.0 / sound::kOutputRate);
    }

    // Outside play, the output let go: the cue opens it again. The disk
    // driver starts its file afresh at each opening.
    std::vector<double> reopen_ms;
    for (int i = 0; i < cues; ++i) {
      const Clock::time_point call = Clock::now();
      mixer.PlayWave(kChannel, wave, sound::StartNow);
      while (spy->HeardNow() < 0) std::this_thread::yield();
      const double until_open = std::chrono::duration<double, std::milli>(spy->FirstBufferTime() - call).count();
      while (mixer.HasDevice()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        mixer.SetInPlay(false);
      }
      const std::int64_t first = FirstSound(ReadOutput(file), 0);
      if (first >= 0) reopen_ms.push_back(until_open + (first - lead) * 1000.0 / sound::kOutputRate);
    }

    std::printf("From the call to the first sound in the output (disk audio driver, %d-sample buffers):\n",
                sound::kDeviceBufferSamples);
    Report("  a cue in play (output open)", open_ms);
    Report("  a cue outside play (output opened by the cue)", reopen_ms);
    if (open_ms.size() != static_cast<std::size_t>(cues) || reopen_ms.size() != static_cast<std::size_t>(cues)) {
      std::fprintf(stderr, "cue_latency: some cues were not found in the output\n");
      status = 1;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "cue_latency: %s\n", error.what());
    status = 1;
  }
  std::remove(file.c_str());
  rmdir(dir);
  return status;
}
