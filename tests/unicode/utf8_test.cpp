/*
 * Table-driven and direct gtest checks of the UTF-8 helpers. They cover single-step decoding with
 * its byte length and validity, and whole-string decoding with one replacement per broken
 * sequence. They also cover encoding and its round trip, the control-character test, and prefixes
 * counted in code points. Each test only calls functions from unicode/utf8.h and compares what
 * they return.
 */
#include "unicode/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace unicode {
namespace {

// One DecodeStep expectation: the input bytes, the code point, how many bytes the step consumes
// and whether they formed a valid sequence. Every broken case expects Replacement.
struct StepCase {
  const char* name;
  std::string bytes;
  char32_t code;
  std::size_t length;
  bool valid;
};

TEST(Utf8, DecodeStepReadsOneCodePointOrTheWholeBrokenSequence) {
  const StepCase cases[] = {
      {"ASCII", "Ab", U'A', 1, true},
      {"two bytes", "\xC3\xA9x", U'\u00E9', 2, true},
      {"three bytes", "\xE3\x82\xB2", U'\u30B2', 3, true},
      {"four bytes", "\xF0\x9F\x8E\x83", U'\U0001F383', 4, true},
      {"highest code point", "\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4, true},
      {"stray continuation byte", "\x80z", Replacement, 1, false},
      {"lead byte of no sequence", "\xFF", Replacement, 1, false},
      {"sequence cut short by the end", "\xE3\x82", Replacement, 2, false},
      {"sequence cut short by a new character", "\xE3\x82z", Replacement, 2, false},
      {"overlong slash", "\xC0\xAF", Replacement, 2, false},
      {"overlong three bytes", "\xE0\x80\x80", Replacement, 3, false},
      {"surrogate", "\xED\xA0\x80", Replacement, 3, false},
      {"past U+10FFFF", "\xF4\x90\x80\x80", Replacement, 4, false},
  };
  for (const StepCase& c : cases) {
    // SCOPED_TRACE tags any failure with the case name, since every case runs the same three
    // checks.
    SCOPED_TRACE(c.name);
    const Utf8Step step = DecodeStep(c.bytes);
    EXPECT_EQ(step.code, c.code);
    EXPECT_EQ(step.length, c.length);
    EXPECT_EQ(step.valid, c.valid);
  }
}

TEST(Utf8, DecodingGivesOneReplacementForEachBrokenSequence) {
  EXPECT_EQ(DecodeUtf8(""), U"");
  EXPECT_EQ(DecodeUtf8("Foo"), U"Foo");
  EXPECT_EQ(DecodeUtf8("\xC3\xA9t\xC3\xA9"), U"\u00E9t\u00E9");
  // Three breaks give three replacements. The cut-short three-byte sequence stops before z without
  // eating it, and the lone lead byte and the overlong pair each give one.
  EXPECT_EQ(DecodeUtf8("a\xE3\x82z\xFF\xC0\xAF"), U"a\uFFFDz\uFFFD\uFFFD");
  // Built with an explicit length of 3, because a literal read as a C string would end at the
  // embedded NUL.
  EXPECT_EQ(DecodeUtf8(std::string("a\0b", 3)), std::u32string(U"a\0b", 3)) << "NUL is a character like any other";
}

TEST(Utf8, EncodingRoundTripsAndReplacesWhatUtf8CannotCarry) {
  const std::u32string text = U"A\u00E9\u30B2\U0001F383\U0010FFFF";
  EXPECT_EQ(EncodeUtf8(text), "A\xC3\xA9\xE3\x82\xB2\xF0\x9F\x8E\x83\xF4\x8F\xBF\xBF");
  EXPECT_EQ(DecodeUtf8(EncodeUtf8(text)), text);
  EXPECT_EQ(EncodeUtf8(std::u32string{U'a', char32_t{0xD800}, char32_t{0x110000}}), "a\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8, ControlsAreC0DelAndC1) {
  for (char32_t c : {U'\0', U'\t', U'\x1F', U'\x7F', U'\x80', U'\x9F'}) EXPECT_TRUE(IsControl(c)) << int(c);
  for (char32_t c : {U' ', U'~', U'\xA0', U'\u00E9', U'\uFFFD'}) EXPECT_FALSE(IsControl(c)) << int(c);
}

TEST(Utf8, PrefixCountsCodePointsNotBytes) {
  const std::string text = "\xC3\xA9t\xE3\x82\xB2!";
  EXPECT_EQ(Utf8Prefix(text, 0), "");
  EXPECT_EQ(Utf8Prefix(text, 1), "\xC3\xA9");
  EXPECT_EQ(Utf8Prefix(text, 3), "\xC3\xA9t\xE3\x82\xB2");
  EXPECT_EQ(Utf8Prefix(text, 99), text);
}

}  // namespace
}  // namespace unicode
