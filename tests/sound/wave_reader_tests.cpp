/*
 * Tests ReadWave on buffers built in memory and on embedded recordings. MakeWave writes a 44-byte
 * little-endian RIFF/WAVE header followed by the sample bytes. Each damage case changes a fresh,
 * valid copy of that file and expects a WaveError whose text contains a given fragment. The other
 * tests check reading sample for sample, conversion of 8-bit, stereo and other rates to mono
 * 16-bit, and skipping of unknown chunks with their pad byte.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "sound/wave_reader.h"

namespace sound {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as RIFF stores its integers: 0x1234 becomes 0x34, 0x12.
void Put16(Bytes& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Copies exactly four bytes and no terminator, so each id literal must have four characters.
void PutId(Bytes& b, std::size_t at, const char* id) { std::memcpy(b.data() + at, id, 4); }

// A well-formed file: 44-byte header, then the data bytes.
Bytes MakeWave(const Bytes& data, int channels = 1, int rate = 22050, int bits = 16) {
  Bytes b(44);
  PutId(b, 0, "RIFF");
  // The RIFF size counts everything after its own first 8 bytes: the 36 remaining header bytes
  // plus the data.
  Put32(b, 4, static_cast<std::uint32_t>(36 + data.size()));
  PutId(b, 8, "WAVE");
  PutId(b, 12, "fmt ");
  Put32(b, 16, 16);
  Put16(b, 20, 1);
  Put16(b, 22, static_cast<std::uint16_t>(channels));
  Put32(b, 24, static_cast<std::uint32_t>(rate));
  // Bytes per second: with the defaults, 22050 * 1 * 16 / 8 = 44100.
  Put32(b, 28, static_cast<std::uint32_t>(rate * channels * bits / 8));
  // Block align is the bytes per frame, for example 2 for mono 16-bit or 2 for 8-bit stereo.
  Put16(b, 32, static_cast<std::uint16_t>(channels * bits / 8));
  Put16(b, 34, static_cast<std::uint16_t>(bits));
  PutId(b, 36, "data");
  Put32(b, 40, static_cast<std::uint32_t>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

Bytes Samples16(const std::vector<std::int16_t>& s) {
  Bytes b(s.size() * 2);
  for (std::size_t i = 0; i < s.size(); ++i) Put16(b, 2 * i, static_cast<std::uint16_t>(s[i]));
  return b;
}

struct Damage {
  const char* what;
  std::function<void(Bytes&)> apply;
  const char* message;  // part of the error's text
};

TEST(WaveReader, RefusesDamagedFilesWithAClearMessage) {
  const std::vector<Damage> cases = {
      {"empty file", [](Bytes& b) { b.clear(); }, "too short"},
      {"cut inside the header", [](Bytes& b) { b.resize(10); }, "too short"},
      {"cut inside the data", [](Bytes& b) { b.resize(b.size() - 7); }, "truncated"},
      {"RIFF id wrong", [](Bytes& b) { PutId(b, 0, "RIFX"); }, "not a RIFF file"},
      {"form id wrong", [](Bytes& b) { PutId(b, 8, "AVI "); }, "not WAVE"},
      {"format chunk id wrong", [](Bytes& b) { PutId(b, 12, "fmtx"); }, "no format chunk"},
      {"data chunk id wrong", [](Bytes& b) { PutId(b, 36, "dat "); }, "no data chunk"},
      {"not PCM (float)", [](Bytes& b) { Put16(b, 20, 3); }, "not PCM"},
      {"no channels", [](Bytes& b) { Put16(b, 22, 0); }, "mono and stereo"},
      {"24-bit samples", [](Bytes& b) { Put16(b, 34, 24); }, "8-bit and 16-bit"},
      {"zero sample rate", [](Bytes& b) { Put32(b, 24, 0); }, "rate"},
      {"block align wrong", [](Bytes& b) { Put16(b, 32, 4); }, "block align"},
      {"format chunk too short",
       [](Bytes& b) {
         // A size of 14 drops the bits-per-sample field at 34..36, and the RIFF size is then
         // recomputed, so only the short format chunk is wrong.
         Put32(b, 16, 14);
         b.erase(b.begin() + 34, b.begin() + 36);
         Put32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
       },
       "shorter than 16"},
      {"empty data",
       [](Bytes& b) {
         // Keeps only the header and makes both size fields agree, so emptiness is the only fault.
         b.resize(44);
         Put32(b, 40, 0);
         Put32(b, 4, 36);
       },
       "empty"},
      {"odd data size for 16-bit samples",
       [](Bytes& b) {
         // Leaves 7 data bytes, which can't hold whole 16-bit samples; both sizes are rewritten so
         // the file doesn't read as truncated.
         b.resize(b.size() - 1);
         Put32(b, 40, static_cast<std::uint32_t>(b.size() - 44));
         Put32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
       },
       "whole number"},
      {"data size past the end", [](Bytes& b) { Put32(b, 40, 1000); }, "past the end"},
      {"data before format",
       [](Bytes& b) {
         // Swapping the ids puts a chunk named data where the format chunk was, so the reader
         // meets data first.
         PutId(b, 12, "data");
         PutId(b, 36, "fmt ");
       },
       "no format chunk before"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh four-sample file for every case, and the next line shows that the change alone
    // causes the refusal.
    Bytes b = MakeWave(Samples16({100, -200, 300, -400}));
    ASSERT_NO_THROW(ReadWave(b));  // the undamaged file is fine
    c.apply(b);
    try {
      ReadWave(b);
      // Reached only if ReadWave returned; exceptions of any other type escape the loop and fail
      // the test.
      ADD_FAILURE() << "accepted";
    } catch (const WaveError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(WaveReader, ReadsTheEmbeddedRecordingsSampleForSample) {
  const struct {
    const char* name;
    std::size_t samples;
  } recordings[] = {{"XS", 3581}, {"XD", 5793}, {"XR", 19205}};
  for (const auto& r : recordings) {
    SCOPED_TRACE(r.name);
    const auto bytes = assets::Find(r.name);
    const auto samples = ReadWave(bytes);
    ASSERT_EQ(samples.size(), r.samples);
    // The recordings have exactly the 44-byte header and nothing after the samples.
    ASSERT_EQ(bytes.size(), 44 + 2 * r.samples);
    for (std::size_t i = 0; i < samples.size(); i += 97) {
      // Decodes the little-endian signed 16-bit sample straight from the file, starting at sample
      // 0 and then every 97th.
      const auto raw = static_cast<std::int16_t>(bytes[44 + 2 * i] | bytes[45 + 2 * i] << 8);
      ASSERT_EQ(samples[i], raw) << "sample " << i;
    }
    // Silent ends: no click where a sound starts or stops.
    EXPECT_LT(std::abs(samples.front()), 64);
    EXPECT_LT(std::abs(samples.back()), 64);
  }
}

// 8-bit samples are centred on 128, averaged across the channels and scaled by 256: (255,129)
// gives 127 and 1, averaging 64, which scales to 16384; (0,2) gives -128 and -126, averaging -127,
// which scales to -32512. At 22050 the frame count is kept.
TEST(WaveReader, ConvertsOtherPcmFormatsToMono16BitAtTheOutputRate) {
  // 8-bit stereo: unsigned, centred on 128, the channels averaged.
  EXPECT_EQ(ReadWave(MakeWave({128, 128, 255, 129, 0, 2}, 2, 22050, 8)), (std::vector<std::int16_t>{0, 16384, -32512}));
  // Twice the rate: every other sample.
  EXPECT_EQ(ReadWave(MakeWave(Samples16({0, 5, 10, 15, 20, 25}), 1, 44100)), (std::vector<std::int16_t>{0, 10, 20}));
  // Half the rate: the gaps filled by interpolation, the last sample held.
  EXPECT_EQ(ReadWave(MakeWave(Samples16({0, 100, -100}), 1, 11025)),
            (std::vector<std::int16_t>{0, 50, 100, 0, -100, -100}));
}

TEST(WaveReader, SkipsOtherChunksAndTheirPadding) {
  Bytes b = MakeWave(Samples16({7, 8}));
  // An odd-sized "LIST" chunk (3 bytes and a pad byte) between the two.
  const Bytes extra = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  // The chunk goes in at 36, between the format and data chunks. Its 3-byte body is padded to an
  // even length, and the next line counts the 12 added bytes in the RIFF size.
  b.insert(b.begin() + 36, extra.begin(), extra.end());
  Put32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
  EXPECT_EQ(ReadWave(b), (std::vector<std::int16_t>{7, 8}));
}

}  // namespace
}  // namespace sound
