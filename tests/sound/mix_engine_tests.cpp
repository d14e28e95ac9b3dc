/*
 * Drives MixEngine directly with ramp waves, whose sample values show which wave and which offset
 * produced them, so every pulled sample can be checked against the sum that should have been
 * mixed. ExpectOutput reads the play position before pulling and compares each absolute position
 * with a closure built from At. The fixture opens channels 0 to 3 with mask 15 and mixes 256
 * samples ahead unless a derived fixture passes another amount.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sound/mix_engine.h"

namespace sound {
namespace {

using Samples = std::vector<std::int16_t>;

// A recognisable wave: base, base + 1, base + 2, ...
Samples Ramp(std::size_t length, int base) {
  Samples s(length);
  for (std::size_t i = 0; i < length; ++i) s[i] = static_cast<std::int16_t>(base + static_cast<int>(i));
  return s;
}

// What a wave contributes at output position p when it starts at `start`.
std::int32_t At(const Samples& wave, std::int64_t start, std::int64_t p) {
  // A wave adds nothing before its start or after its last sample. For example, a 100-sample wave
  // started at 40 gives wave[60] at position 100.
  const std::int64_t i = p - start;
  return i >= 0 && i < static_cast<std::int64_t>(wave.size()) ? wave[static_cast<std::size_t>(i)] : 0;
}

class MixEngineTest : public ::testing::Test {
 protected:
  explicit MixEngineTest(std::int64_t ahead = 256) : engine(ahead) { engine.SetChannels(15); }

  Samples Pull(std::size_t n) {
    Samples out(n, 12345);  // anything not overwritten shows up
    engine.Pull(out);
    return out;
  }

  // Pulls n samples and checks each against `expected(position)`.
  void ExpectOutput(std::size_t n, const std::function<std::int32_t(std::int64_t)>& expected) {
    // Positions count from the engine's first pull, so the closures use absolute starts such as 40
    // or 3000.
    const std::int64_t from = engine.PlayPosition();
    const Samples out = Pull(n);
    for (std::size_t i = 0; i < n; ++i) {
      const std::int64_t p = from + static_cast<std::int64_t>(i);
      ASSERT_EQ(out[i], expected(p)) << "at output position " << p;
    }
  }

  MixEngine engine;
};

TEST_F(MixEngineTest, IsSilentWithNothingPlaying) {
  ExpectOutput(1000, [](std::int64_t) { return 0; });
}

TEST_F(MixEngineTest, LandingIsCutOffByTheNextLandingOnItsChannel) {
  const Samples land = Ramp(100, 1000);
  const WaveId wave = engine.AddWave(land);
  engine.FlushChannel(0, KeepMixed);
  engine.PlayWave(0, wave, StartNow);
  ExpectOutput(40, [&](std::int64_t p) { return At(land, 0, p); });
  engine.FlushChannel(0, KeepMixed);
  engine.PlayWave(0, wave, StartNow);
  // The flush drops the unplayed rest of the first landing, so from position 40 only the second
  // one sounds, and only it stays queued.
  ExpectOutput(300, [&](std::int64_t p) { return At(land, 40, p); });
  EXPECT_EQ(engine.QueuedOn(0), 1u);
}

TEST_F(MixEngineTest, LandingsOnTheTwoLandingChannelsOverlap) {
  const Samples a = Ramp(100, 1000);
  const Samples b = Ramp(100, -3000);
  const WaveId wave_a = engine.AddWave(a);
  const WaveId wave_b = engine.AddWave(b);
  engine.PlayWave(0, wave_a, StartNow);
  ExpectOutput(30, [&](std::int64_t p) { return At(a, 0, p); });
  engine.PlayWave(1, wave_b, StartNow);
  // b starts at 30, where a is still playing, and the two are heard together.
  ExpectOutput(300, [&](std::int64_t p) { return At(a, 0, p) + At(b, 30, p); });
}

TEST_F(MixEngineTest, FlushWithoutKeepMixedTakesBackWhatWasMixed) {
  const Samples clear = Ramp(200, 500);
  engine.PlayWave(2, engine.AddWave(clear), StartNow);
  ExpectOutput(10, [&](std::int64_t p) { return At(clear, 0, p); });
  // Without KeepMixed even the samples mixed ahead but not yet pulled are taken back, so output is
  // silent from position 10.
  engine.FlushChannel(2, !KeepMixed);
  ExpectOutput(400, [](std::int64_t) { return 0; });
}

TEST_F(MixEngineTest, RisesComeBackToBackNoneCut) {
  const Samples rise = Ramp(300, 2000);
  const WaveId wave = engine.AddWave(rise);
  engine.PlayWave(3, wave, StartNow);
  ExpectOutput(100, [&](std::int64_t p) { return At(rise, 0, p); });
  engine.PlayWave(3, wave, StartNow);  // waits for the first to end at 300
  engine.PlayWave(3, wave, StartNow);  // and this one for the second
  // The two queued rises start at 300 and 600, each where the one before ends.
  ExpectOutput(1200, [&](std::int64_t p) { return At(rise, 0, p) + At(rise, 300, p) + At(rise, 600, p); });
  // A rise on a channel gone quiet starts at once again.
  engine.PlayWave(3, wave, StartNow);
  // After 100 + 1200 samples the position is 1300, and the channel has been empty since 900.
  ExpectOutput(400, [&](std::int64_t p) { return At(rise, 1300, p); });
}

TEST_F(MixEngineTest, WithoutStartNowAWaveWaitsForWhatIsAlreadyMixed) {
  // The engine here mixes 256 samples ahead.
  const Samples wave = Ramp(50, 10);
  // Flags 0: the wave goes after the 256 samples already mixed, so it is heard at positions 256 to
  // 305.
  engine.PlayWave(0, engine.AddWave(wave), 0);
  ExpectOutput(600, [&](std::int64_t p) { return At(wave, 256, p); });
}

TEST_F(MixEngineTest, DropQueuedEmptiesTheChannelBeforeTheNewWave) {
  const Samples rise = Ramp(150, 2000);
  const Samples start = Ramp(60, -100);
  const WaveId rise_wave = engine.AddWave(rise);
  engine.PlayWave(2, rise_wave, StartNow);
  engine.PlayWave(2, rise_wave, StartNow);
  engine.PlayWave(1, rise_wave, StartNow);  // another channel is left alone
  ExpectOutput(20, [&](std::int64_t p) { return 2 * At(rise, 0, p); });
  engine.PlayWave(2, engine.AddWave(start), DropQueued | StartNow);
  EXPECT_EQ(engine.QueuedOn(2), 1u);
  // Channel 2's two rises give way to the start wave at position 20, while channel 1's rise runs
  // on.
  ExpectOutput(500, [&](std::int64_t p) { return At(start, 20, p) + At(rise, 0, p); });
}

TEST_F(MixEngineTest, FreeWaveSilencesItEverywhereAndReleasesIt) {
  const Samples a = Ramp(200, 100);
  const Samples b = Ramp(200, 7000);
  const WaveId wave_a = engine.AddWave(a);
  const WaveId wave_b = engine.AddWave(b);
  engine.PlayWave(0, wave_a, StartNow);
  engine.PlayWave(3, wave_a, StartNow);
  engine.PlayWave(3, wave_a, StartNow);
  engine.PlayWave(1, wave_b, StartNow);
  ExpectOutput(50, [&](std::int64_t p) { return 2 * At(a, 0, p) + At(b, 0, p); });
  // Freeing wave_a removes it from channels 0 and 3, queued copy included. Afterwards its id is
  // rejected with MixerError.
  engine.FreeWave(wave_a);
  EXPECT_EQ(engine.QueuedOn(3), 0u);
  ExpectOutput(500, [&](std::int64_t p) { return At(b, 0, p); });
  EXPECT_THROW(engine.PlayWave(0, wave_a, StartNow), MixerError);
  EXPECT_THROW(engine.FreeWave(wave_a), MixerError);
}

TEST_F(MixEngineTest, SumIsClampedToTheSampleRange) {
  const WaveId loud = engine.AddWave(Samples(10, 30000));
  const WaveId deep = engine.AddWave(Samples(10, -30000));
  engine.PlayWave(0, loud, StartNow);
  engine.PlayWave(1, loud, StartNow);
  // 30000 + 30000 clamps to 32767, and -60000 clamps to -32768.
  ExpectOutput(10, [](std::int64_t) { return 32767; });
  engine.PlayWave(2, deep, StartNow);
  engine.PlayWave(3, deep, StartNow);
  ExpectOutput(10, [](std::int64_t) { return -32768; });
}

TEST_F(MixEngineTest, OnlyChannelsInTheMaskAreOpen) {
  const WaveId wave = engine.AddWave(Ramp(5, 1));
  const struct {
    unsigned mask;
    int channel;
    bool open;
  } cases[] = {{15, 0, true},  {15, 3, true},   {15, 4, false},   {15, 7, false}, {15, -1, false},
               {15, 8, false}, {0x80, 7, true}, {0x80, 0, false}, {0, 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("mask " + std::to_string(c.mask) + " channel " + std::to_string(c.channel));
    engine.SetChannels(c.mask);
    const std::function<void()> calls[] = {[&] { engine.PlayWave(c.channel, wave, StartNow); },
                                           [&] { engine.FlushChannel(c.channel, KeepMixed); }};
    for (const auto& call : calls) {
      if (c.open) {
        EXPECT_NO_THROW(call());
        continue;
      }
      try {
        call();
        ADD_FAILURE() << "a closed channel was used";
      } catch (const MixerError& e) {
        EXPECT_STREQ(e.what(), "The specified channel was not open");
      }
    }
  }
}

// With the real mix-ahead and a wave as long as the clear sound.
class MixAheadTest : public MixEngineTest {
 protected:
  MixAheadTest() : MixEngineTest(kMixAheadFrames) {}
};

TEST_F(MixAheadTest, ClearIsHeardWholeDespiteTheFlushRightAfterIt) {
  // 5793 samples at 3000 end at position 8793. The 14 pieces of 512 cover 3000 to 10167, so the
  // silence after the wave is checked too.
  const Samples clear = Ramp(5793, -2000);
  const WaveId wave = engine.AddWave(clear);
  Pull(3000);  // the device has been playing for a while
  engine.PlayWave(2, wave, StartNow);
  engine.FlushChannel(2, KeepMixed);
  // Nothing is left queued on the channel after the flush, yet every sample must still be heard,
  // so the whole wave has to be in what was already mixed.
  EXPECT_EQ(engine.QueuedOn(2), 0u);
  // Pulled in device-sized pieces, as the callback would.
  for (int piece = 0; piece < 14; ++piece) {
    ExpectOutput(512, [&](std::int64_t p) { return At(clear, 3000, p); });
  }
}

}  // namespace
}  // namespace sound
