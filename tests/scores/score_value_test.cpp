#include "scores/score_value.h"

#include <gtest/gtest.h>

#include <limits>

namespace scores {
namespace {

TEST(ParseScore, ReadsDecimalAndHexAndFallsBackOnAnythingElse) {
  constexpr std::int32_t kFallback = -777;
  const struct {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"0", 0},
      {"31", 31},
      {"007", 7},
      {"+5", 5},
      {"-5", -5},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"0x1F", 31},
      {"0X1f", 31},
      {"0x0", 0},
      {"0x7FFFFFFF", 2147483647},
      {"0xFFFFFFFF", -1},  // a hex score is 32 bits
      {"0x80000000", std::numeric_limits<std::int32_t>::min()},
      // no number at all
      {"", kFallback},
      {"abc", kFallback},
      {"-", kFallback},
      {"+", kFallback},
      {"0x", kFallback},  // too short to be hex, and no decimal either
      {"x1F", kFallback},
      // a number with something after it is no number
      {"12abc", kFallback},
      {"12 ", kFallback},
      {"1.5", kFallback},
      {"0x1G", kFallback},
      {"0x 1", kFallback},
      // signs that are not part of the format
      {"+-5", kFallback},
      {"--5", kFallback},
      {"0x-1", kFallback},
      {"0x+1", kFallback},
      {"-0x1F", kFallback},
      // outside 32 bits
      {"2147483648", kFallback},
      {"-2147483649", kFallback},
      {"99999999999999999999", kFallback},
      {"0x100000000", kFallback},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseScore(c.text, kFallback), c.value) << '"' << c.text << '"';
  }
}

TEST(ScoreText, WritesPlainDecimalThatReadsBack) {
  for (std::int32_t score :
       {0, 31, -1, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()}) {
    EXPECT_EQ(ParseScore(ScoreText(score), 12345), score);
  }
  EXPECT_EQ(ScoreText(ParseScore("0x1F")), "31");
}

}  // namespace
}  // namespace scores
