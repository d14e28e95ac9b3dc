// When the mixer holds its audio output: opened once started, kept in play,
// let go outside play only after every sound and a silence, opened again
// for play or a wave. A fake output stands in for the device, and the test
// pulls the samples the way the device's thread would while it is open.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "sound/cues.h"
#include "sound/mixer.h"
#include "sound/wave_reader.h"

namespace sound {
namespace {

using Samples = std::vector<std::int16_t>;

class FakeOutput final : public platform::AudioOutput {
 public:
  explicit FakeOutput(int& open) : open_(open) { ++open_; }
  ~FakeOutput() override { --open_; }

 private:
  int& open_;
};

class MixerOutput : public ::testing::Test {
 protected:
  MixerOutput() { cues.OpenWaves(); }

  std::unique_ptr<platform::AudioOutput> Open(platform::AudioSource&) {
    ++attempts;
    if (fail) throw platform::AudioDeviceError("no sound card here");
    return std::make_unique<FakeOutput>(open);
  }

  // Pulls `n` samples in device-sized buffers while the output is open,
  // telling the mixer after each buffer whether the game is in play, as the
  // ticks do. Returns what was pulled; stops early once the output is gone.
  Samples Run(std::int64_t n, bool in_play) {
    Samples heard;
    Samples buffer(kDeviceBufferSamples);
    for (std::int64_t done = 0; done < n && open > 0; done += kDeviceBufferSamples) {
      mixer.FillAudio(buffer);
      heard.insert(heard.end(), buffer.begin(), buffer.end());
      mixer.SetInPlay(in_play);
    }
    return heard;
  }

  static Samples Recording(const char* name) { return ReadWave(assets::Find(name)); }
  static bool StartsWith(const Samples& heard, const Samples& sound) {
    return heard.size() >= sound.size() && std::equal(sound.begin(), sound.end(), heard.begin());
  }

  int attempts = 0;
  int open = 0;
  bool fail = false;
  Mixer mixer{{.activated = true, .channels = kCueChannels}, [this](auto& source) { return Open(source); }};
  Cues cues{mixer};
};

TEST_F(MixerOutput, OpensOnlyWhenStartedAndPlaysWhatCameBeforeFromItsBeginning) {
  cues.StartCue();  // as in the creation sequence, before the window shows
  EXPECT_EQ(attempts, 0);
  mixer.StartOutput();
  EXPECT_EQ(open, 1);
  EXPECT_TRUE(StartsWith(Run(30000, false), Recording("XR")));
}

TEST_F(MixerOutput, OutsidePlayLetsGoOnlyAfterEverySoundAndASilence) {
  const Samples rise = Recording("XR");
  Samples two_rises = rise;
  two_rises.insert(two_rises.end(), rise.begin(), rise.end());
  const struct {
    const char* name;
    std::function<void(Cues&)> play;
    Samples sound;  // heard whole, then silence
  } cases[] = {
      {"start", [](Cues& c) { c.StartCue(); }, rise},
      // Flushed at once, the clear sound lives on only in what is mixed.
      {"clear", [](Cues& c) { c.ClearCue(); }, Recording("XD")},
      {"two rises back to back", [](Cues& c) { c.RiseCue(), c.RiseCue(); }, two_rises},
  };
  mixer.StartOutput();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.play(cues);
    ASSERT_EQ(open, 1);
    const Samples heard = Run(10 * kOutputRate, false);
    EXPECT_EQ(open, 0) << "still open after 10 s of silence";
    EXPECT_TRUE(StartsWith(heard, c.sound));
    EXPECT_TRUE(std::all_of(heard.begin() + std::min(heard.size(), c.sound.size()), heard.end(),
                            [](std::int16_t s) { return s == 0; }));
    const auto length = static_cast<std::int64_t>(c.sound.size());
    EXPECT_GE(static_cast<std::int64_t>(heard.size()), length + kReleaseAfterSamples);
    EXPECT_LE(static_cast<std::int64_t>(heard.size()), length + kReleaseAfterSamples + kDeviceBufferSamples);
  }
}

TEST_F(MixerOutput, InPlayTheOutputStaysThroughSilence) {
  mixer.StartOutput();
  mixer.SetInPlay(true);
  Run(5 * kOutputRate, true);
  EXPECT_EQ(open, 1);
  EXPECT_EQ(attempts, 1);
}

TEST_F(MixerOutput, PlayStartingOrAWaveOpensItAgainAndTheWaveStartsAtOnce) {
  mixer.StartOutput();
  Run(10 * kOutputRate, false);
  ASSERT_EQ(open, 0);
  mixer.SetInPlay(true);
  EXPECT_EQ(open, 1);

  mixer.SetInPlay(false);
  Run(10 * kOutputRate, false);
  ASSERT_EQ(open, 0);
  cues.LandCue(game::Lander::BlockA);
  EXPECT_EQ(open, 1);
  EXPECT_TRUE(StartsWith(Run(kOutputRate, false), Recording("XS")));
}

TEST_F(MixerOutput, AMissingDeviceIsReportedOnceAndTriedAgainOnlyWhenPlayStarts) {
  fail = true;
  testing::internal::CaptureStderr();
  mixer.StartOutput();
  cues.StartCue();
  cues.LandCue(game::Lander::BlockA);
  mixer.SetInPlay(false);
  EXPECT_EQ(attempts, 1);

  mixer.SetInPlay(true);
  mixer.SetInPlay(true);
  EXPECT_EQ(attempts, 2);
  EXPECT_EQ(mixer.DeviceProblem(), "no sound card here");
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "gloomtide: playing without sound (no sound card here)\n");

  fail = false;
  mixer.SetInPlay(false);
  mixer.SetInPlay(true);
  EXPECT_EQ(open, 1);
  EXPECT_EQ(mixer.DeviceProblem(), "");
}

}  // namespace
}  // namespace sound
