/*
 * Tests Cues against the WaveMixer interface. A recording mixer, which writes each call as text,
 * fixes the order of opens, plays, flushes and frees. The real Mixer, pulled by hand, is then
 * compared sample by sample with the recorded waves read from the assets. OpenWaves comes before
 * any cue. After FreeWaves every cue, and a second FreeWaves, makes no call at all.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "sound/cues.h"
#include "sound/mixer.h"
#include "sound/wave_reader.h"

namespace sound {
namespace {

// Writes down every call as text, handing out wave ids from 10 up.
class RecordingMixer final : public WaveMixer {
 public:
  // Ids start at 10 and rise by one per open, so the fourth open returns 13 and the expected
  // strings can name waves by number.
  WaveId OpenWaveResource(std::string_view name) override {
    calls.push_back("open " + std::string(name) + " -> " + std::to_string(next_));
    return next_++;
  }
  void PlayWave(int channel, WaveId wave, unsigned flags) override {
    calls.push_back("play " + std::to_string(channel) + " " + std::to_string(wave) + " " + std::to_string(flags));
  }
  void FlushChannel(int channel, bool keep_mixed) override {
    calls.push_back("flush " + std::to_string(channel) + (keep_mixed ? " keep" : " remix"));
  }
  void FreeWave(WaveId wave) override { calls.push_back("free " + std::to_string(wave)); }

  std::vector<std::string> calls;

 private:
  WaveId next_ = 10;
};

using Calls = std::vector<std::string>;

TEST(Cues, MakeTheirMixerCallsInOrder) {
  RecordingMixer mixer;
  Cues cues(mixer);
  cues.OpenWaves();
  // XS is opened twice, giving one wave per landing channel: 10 is played on channel 0 and 11 on
  // channel 1. Start and rise both play 13.
  EXPECT_EQ(mixer.calls, (Calls{"open XS -> 10", "open XS -> 11", "open XD -> 12", "open XR -> 13"}));

  const struct {
    const char* cue;
    void (*play)(Cues&);
    Calls calls;  // channel, wave, flags
  } cases[] = {
      {"start", [](Cues& c) { c.StartCue(); }, {"play 2 13 5"}},
      {"land A", [](Cues& c) { c.LandCue(game::Lander::BlockA); }, {"flush 0 keep", "play 0 10 4"}},
      {"land B", [](Cues& c) { c.LandCue(game::Lander::BlockB); }, {"flush 1 keep", "play 1 11 4"}},
      {"clear", [](Cues& c) { c.ClearCue(); }, {"play 2 12 4", "flush 2 keep"}},
      {"rise", [](Cues& c) { c.RiseCue(); }, {"play 3 13 4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cue);
    mixer.calls.clear();
    c.play(cues);
    EXPECT_EQ(mixer.calls, c.calls);
  }

  mixer.calls.clear();
  cues.FreeWaves();
  // The waves are freed in the reverse of their opening order.
  EXPECT_EQ(mixer.calls, (Calls{"free 13", "free 12", "free 11", "free 10"}));

  // Once the waves are gone every cue (and a second release) does nothing.
  mixer.calls.clear();
  for (const auto& c : cases) c.play(cues);
  cues.FreeWaves();
  EXPECT_EQ(mixer.calls, Calls{});
}

// The cues through the real mixer, its output pulled offline.
class CuesInTheMixer : public ::testing::Test {
 protected:
  CuesInTheMixer() { cues.OpenWaves(); }

  std::vector<std::int16_t> Pull(std::size_t n) {
    std::vector<std::int16_t> out(n);
    mixer.FillAudio(out);
    return out;
  }

  static std::vector<std::int16_t> Recording(const char* name) { return ReadWave(assets::Find(name)); }

  Mixer mixer{{.activated = false, .channels = kCueChannels}};
  Cues cues{mixer};
};

TEST_F(CuesInTheMixer, TheStartSoundIsHeardOnce) {
  const auto rise = Recording("XR");
  cues.StartCue();
  // The 30000 samples after the start sound must all be zero, so it is heard once and not
  // repeated.
  const auto out = Pull(rise.size() + 30000);
  const std::vector<std::int16_t> head(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(rise.size()));
  EXPECT_EQ(head, rise);
  for (std::size_t i = rise.size(); i < out.size(); ++i) ASSERT_EQ(out[i], 0) << "at " << i;
}

TEST_F(CuesInTheMixer, EachClearOfAChainIsHeardInFull) {
  const auto clear = Recording("XD");
  for (int link = 0; link < 3; ++link) {
    SCOPED_TRACE(link);
    cues.ClearCue();
    // The 600 ms pause between links, in device-sized pieces.
    std::vector<std::int16_t> heard;
    // 26 pieces of 512 samples make 13312 samples per link.
    for (int piece = 0; piece < 26; ++piece) {
      const auto part = Pull(512);
      heard.insert(heard.end(), part.begin(), part.end());
    }
    const std::vector<std::int16_t> head(heard.begin(), heard.begin() + static_cast<std::ptrdiff_t>(clear.size()));
    EXPECT_EQ(head, clear);
  }
}

TEST_F(CuesInTheMixer, ALandingCutsTheLastOneOnItsChannelOnly) {
  const auto land = Recording("XS");
  cues.LandCue(game::Lander::BlockA);
  Pull(661);  // the 30 ms between the two blocks of a pair
  cues.LandCue(game::Lander::BlockB);
  Pull(1000);
  cues.LandCue(game::Lander::BlockA);  // the next pair, dropped fast
  const auto out = Pull(5000);
  for (std::size_t i = 0; i < out.size(); ++i) {
    // The second A landing cuts the first on channel 0, so the A wave restarts at i = 0. B's wave
    // started 1000 samples earlier on channel 1 and runs on, and the two are summed.
    const std::size_t b = i + 1000;  // where BlockB's sound has got to
    const std::int32_t expected = (i < land.size() ? land[i] : 0) + (b < land.size() ? land[b] : 0);
    ASSERT_EQ(out[i], expected) << "at " << i;
  }
}

}  // namespace
}  // namespace sound
