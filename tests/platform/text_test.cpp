#include "platform/text.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace platform {
namespace {

const Rgb kBackground{0, 0, 128};
const Rgb kWhite{255, 255, 255};

bool CompatibleFaceInstalled() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("IPAPGothic"));
  FcObjectSet* fields = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* found = FcFontList(config, pattern, fields);
  const bool installed = found != nullptr && found->nfont > 0;
  if (found != nullptr) FcFontSetDestroy(found);
  FcObjectSetDestroy(fields);
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return installed;
}

// Counts pixels of `colour`; fails on any pixel that is neither it nor
// the background.
int CountInk(const Surface& s, Rgb colour) {
  int ink = 0;
  for (int y = 0; y < s.height(); ++y) {
    for (int x = 0; x < s.width(); ++x) {
      const Rgb p = s.pixel(x, y);
      if (p == colour) {
        ++ink;
      } else {
        EXPECT_EQ(p, kBackground) << "stray colour at " << x << ", " << y;
      }
    }
  }
  return ink;
}

TEST(Text, GameFaceResolvesToTheCompatibleFace) {
  if (!CompatibleFaceInstalled()) GTEST_SKIP() << "IPAPGothic is not installed";
  EXPECT_EQ(Font::Open({Weight::Bold, 12})->family(), "IPAPGothic");
  EXPECT_EQ(Font::Open({Weight::Regular, 12})->family(), "IPAPGothic");
}

TEST(Text, LineHeightIsTheRequestedCellHeight) {
  for (Weight weight : {Weight::Regular, Weight::Bold}) {
    for (int cell : {9, 12, 16, 24}) {
      EXPECT_EQ(Font::Open({weight, cell})->lineHeight(), cell)
          << "cell " << cell << " bold " << (weight == Weight::Bold);
    }
  }
  // Sized by the character height instead, the cell is at least as tall.
  const auto byCharacter = Font::Open({Weight::Regular, 0, 12});
  EXPECT_GE(byCharacter->lineHeight(), 12);
  EXPECT_LE(byCharacter->lineHeight(), 16);
}

TEST(Text, InkHeightHoldsEveryDescender) {
  for (const FontStyle style : {FontStyle{Weight::Regular, 0, 12}, FontStyle{Weight::Bold, 12}}) {
    const auto font = Font::Open(style);
    Surface target(80, 40, kBackground);
    font->draw(target, 0, 0, "gjpqy,;Q_", kWhite);
    int lowest = -1;
    for (int y = 0; y < target.height(); ++y)
      for (int x = 0; x < target.width(); ++x)
        if (target.pixel(x, y) == kWhite) lowest = y;
    EXPECT_GE(font->inkHeight(), font->lineHeight());
    EXPECT_LT(lowest, font->inkHeight());
  }
}

TEST(Text, WidthGrowsWithTheText) {
  const auto font = Font::Open({Weight::Bold, 12});
  const int one = font->textWidth("0");
  const int digits = font->textWidth("123456");
  EXPECT_EQ(font->textWidth(""), 0);
  EXPECT_GT(one, 0);
  EXPECT_GT(digits, 3 * one);
  EXPECT_GT(font->textWidth("123456 Pts"), digits);
  EXPECT_GE(font->textWidth("Gloomtide"), Font::Open({Weight::Regular, 12})->textWidth("Gloomtide"));
}

TEST(Text, DrawsOnlyGlyphPixelsInTheRequestedColour) {
  const auto font = Font::Open({Weight::Bold, 12});
  // "A" and "V" reach left of their pens: the line still starts at x.
  for (const char* text : {"Gloomtide", "GAMEOVER"}) {
    SCOPED_TRACE(text);
    Surface target(120, 20, kBackground);
    const int x = 5, y = 4;
    font->draw(target, x, y, text, kWhite);
    EXPECT_GT(CountInk(target, kWhite), 20);
    // Nothing outside the text's cell.
    const int right = x + font->textWidth(text), bottom = y + font->lineHeight();
    for (int py = 0; py < target.height(); ++py) {
      for (int px = 0; px < target.width(); ++px) {
        if (px < x || px >= right || py < y || py >= bottom) {
          ASSERT_EQ(target.pixel(px, py), kBackground) << px << ", " << py;
        }
      }
    }
    // The same text again in another colour takes that colour.
    const Rgb red{229, 22, 22};
    Surface again(120, 20, kBackground);
    font->draw(again, x, y, text, red);
    EXPECT_EQ(CountInk(again, red), CountInk(target, kWhite));
  }
}

// Simulated bold: each glyph's regular bitmap drawn twice, one pixel apart,
// and each advance one pixel wider, so the letters keep the gaps they had.
TEST(Text, BoldIsEachRegularGlyphDrawnTwiceWithAnAdvanceOnePixelWider) {
  const auto bold = Font::Open({Weight::Bold, 12});
  const auto regular = Font::Open({Weight::Regular, 12});
  // Letters whose ink lies within their advance, so that each drawn alone
  // lands where the line puts it ("A" reaches left of its pen, "r" past
  // its advance).
  for (std::string_view text : {"Gloomtide", "HIGH SCORE", "1234567890 Pts"}) {
    SCOPED_TRACE(text);
    const int x = 3, y = 2;
    Surface expected(120, 16, kBackground);
    int pen = 0;
    for (char c : text) {
      const std::string glyph(1, c);
      for (int offset : {0, 1}) regular->draw(expected, x + pen + offset, y, glyph, kWhite);
      pen += regular->textWidth(glyph) + 1;
    }
    Surface drawn(120, 16, kBackground);
    bold->draw(drawn, x, y, text, kWhite);
    EXPECT_TRUE(std::ranges::equal(drawn.pixels(), expected.pixels()));
    EXPECT_EQ(bold->textWidth(text), pen);
    EXPECT_EQ(bold->textWidth(text), regular->textWidth(text) + static_cast<int>(text.size()));
  }
}

TEST(Text, OddInputNeverCrashes) {
  const auto font = Font::Open({Weight::Bold, 12});
  struct Case {
    const char* name;
    std::string text;
    int x, y;
  };
  const Case cases[] = {
      {"empty", "", 0, 0},
      {"invalid UTF-8", "\xff\xfe\xc0\x80\xed\xa0\x80", 0, 0},
      {"truncated sequence", "A\xe3\x81", 0, 0},
      {"Japanese", "\xe3\x82\xb2\xe3\x83\xbc\xe3\x83\xa0", 0, 0},
      {"very long", std::string(5000, 'W'), 0, 0},
      {"left of and above the target", "Press Enter", -30, -6},
      {"below and right of the target", "GAMEOVER", 70, 15},
      {"far away", "0 Pts", -2000000000, 2000000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Surface target(80, 20, kBackground);
    font->draw(target, c.x, c.y, c.text, kWhite);
    CountInk(target, kWhite);
    EXPECT_GE(font->textWidth(c.text), 0);
  }
  // Control characters draw nothing and take no room.
  Surface blank(80, 20, kBackground);
  font->draw(blank, 0, 0, std::string_view("\t\n\r\x01\x7f\0", 6), kWhite);
  EXPECT_EQ(CountInk(blank, kWhite), 0);
  EXPECT_EQ(font->textWidth("\t\n\x1b"), 0);
  EXPECT_EQ(font->textWidth(std::string_view("A\0B\n", 4)), font->textWidth("AB"));
  // A long line is clipped at the target's edge, not dropped.
  Surface wide(80, 20, kBackground);
  font->draw(wide, 0, 0, std::string(5000, 'W'), kWhite);
  bool inkAtRightEdge = false;
  for (int y = 0; y < 20; ++y) inkAtRightEdge |= wide.pixel(79, y) == kWhite || wide.pixel(78, y) == kWhite;
  EXPECT_TRUE(inkAtRightEdge);
}

}  // namespace
}  // namespace platform
