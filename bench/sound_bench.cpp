// Mixing speed: one second of output with four channels busy.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "sound/mix_engine.h"
#include "sound/wave_reader.h"

namespace {

void BM_MixOneSecondFourChannels(benchmark::State& state) {
  sound::MixEngine engine;
  engine.SetChannels(15);
  // A second-long wave on each channel, queued behind the last, so every
  // channel sounds throughout each pulled second.
  std::vector<std::int16_t> tone(sound::kOutputRate);
  for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<std::int16_t>((i * 37) % 20000 - 10000);
  const sound::WaveId wave = engine.AddWave(tone);
  for (int channel = 0; channel < 4; ++channel) {
    engine.PlayWave(channel, wave, sound::StartNow);
    engine.PlayWave(channel, wave, sound::StartNow);
  }
  // 20 ms pieces, fifty to the second, as the audio callback pulls them.
  std::vector<std::int16_t> out(sound::kOutputRate / 50);
  for (auto _ : state) {
    for (int channel = 0; channel < 4; ++channel) engine.PlayWave(channel, wave, 0);
    for (int piece = 0; piece < 50; ++piece) {
      engine.Pull(out);
      benchmark::DoNotOptimize(out.data());
    }
  }
}
BENCHMARK(BM_MixOneSecondFourChannels)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
