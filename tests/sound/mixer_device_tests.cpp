#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "sound/cues.h"
#include "sound/mixer.h"

namespace sound {
namespace {

// Sets SDL's audio driver variable for one test and puts it back after.
class AudioDriver {
 public:
  explicit AudioDriver(const char* name) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) saved_ = old;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    if (saved_.empty()) {
      unsetenv("SDL_AUDIODRIVER");
    } else {
      setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
    }
  }

 private:
  std::string saved_;
};

// Every cue, twice over, as a game would play them.
void PlayAllCues(Cues& cues) {
  for (int round = 0; round < 2; ++round) {
    cues.StartCue();
    cues.LandCue(game::Lander::BlockA);
    cues.LandCue(game::Lander::BlockB);
    cues.ClearCue();
    cues.RiseCue();
  }
}

TEST(MixerDevice, PlaysThroughAnOpenDeviceWhileItPulls) {
  AudioDriver driver("dummy");
  Mixer mixer({.activated = true, .channels = kCueChannels});
  EXPECT_FALSE(mixer.HasDevice()) << "opened before it was started";
  mixer.StartOutput();
  ASSERT_TRUE(mixer.HasDevice()) << mixer.DeviceProblem();
  EXPECT_EQ(mixer.DeviceProblem(), "");
  Cues cues(mixer);
  cues.OpenWaves();
  PlayAllCues(cues);  // the device's thread pulls meanwhile
  cues.FreeWaves();
}

TEST(MixerDevice, WithoutADeviceTheGameStartsSilentlyAndTheCuesStillWork) {
  AudioDriver driver("no-such-driver");
  testing::internal::CaptureStderr();
  Mixer mixer({.activated = true, .channels = kCueChannels});
  mixer.StartOutput();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(mixer.HasDevice());
  EXPECT_NE(mixer.DeviceProblem(), "");
  EXPECT_NE(said.find("without sound"), std::string::npos) << said;
  EXPECT_NE(said.find(mixer.DeviceProblem()), std::string::npos) << said;

  Cues cues(mixer);
  cues.OpenWaves();
  PlayAllCues(cues);
  // Mixing goes on into nothing; pulled by hand, the cues are there.
  std::vector<std::int16_t> out(4096);
  mixer.FillAudio(out);
  EXPECT_NE(out, std::vector<std::int16_t>(4096, 0));
  cues.FreeWaves();
}

}  // namespace
}  // namespace sound
