#include "scores/score_text.h"

#include <gtest/gtest.h>

#include <vector>

#include "random_ini.h"
#include "text_lines.h"

namespace scores {
namespace {

using testing_files::NonBlankLines;

const char kValidText[] =
    "; kept\n\n[Window]\nLeft=1\n; about scores\n[HiScore]\nname0=Al\n"
    "score0=900\n; second\nname1=Bo\nscore1=0x20\nname2=Cy\nscore2=7\n"
    "[Sound]\nVolume=3\n; last\n";

// Whatever the text, writing a table into it gives text that reads back as
// that table with nothing dropped, and writing the same table again
// changes nothing more: a save never loses what the previous one kept.
TEST(TableText, RandomTextsRoundTrip) {
  std::mt19937 random(7);
  for (int round = 0; round < 3000; ++round) {
    const std::string text = testing_files::RandomIni(random, kValidText);
    SCOPED_TRACE(testing::PrintToString(text));
    HighScoreTable table;
    const std::optional<int> dropped = ReadTableText(text, table);
    ASSERT_TRUE(dropped.has_value());

    const std::optional<std::string> written = WriteTableText(text, table);
    ASSERT_TRUE(written.has_value());
    HighScoreTable reread;
    EXPECT_EQ(ReadTableText(*written, reread), 0);
    EXPECT_EQ(reread.HighScoreNames, table.HighScoreNames);
    EXPECT_EQ(reread.HighScores, table.HighScores);
    const std::optional<std::string> again = WriteTableText(*written, table);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(NonBlankLines(*again), NonBlankLines(*written));
  }
}

TEST(TableText, CountsTheLinesItCannotRead) {
  const struct {
    std::string text;
    int dropped;
  } cases[] = {
      {"", 0},
      {"[HiScore]\nname0=A\n; c\n# c\n\n  \t\n", 0},
      {"junk\n[HiScore]\n=x\n[open\n[a]b\nname0=A\n", 4},
      {std::string("a=\0b\nc=d", 8), 1},
      {"\r\n\r\nx\r\ny\rz=1", 2},
      {"[HiScore] ; a note\n[a] x\n", 1},
  };
  for (const auto& c : cases) {
    HighScoreTable table;
    EXPECT_EQ(ReadTableText(c.text, table), c.dropped) << testing::PrintToString(c.text);
  }
}

TEST(TableText, NoteAfterASectionNameIsKeptAboveIt) {
  const std::optional<std::string> written = WriteTableText("[Other]  # a note\nk=v\n", HighScoreTable{});
  ASSERT_TRUE(written.has_value());
  const std::vector<std::string> lines = NonBlankLines(*written);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
            (std::vector<std::string>{"# a note", "[Other]", "k=v", "[HiScore]"}));
}

// Past the start of a file, the bytes of a byte order mark are data, also
// when the lines before them cannot be read: the line they start keeps them,
// and saving it gives a file that reads back without a damaged line.
TEST(TableText, ByteOrderMarkBytesInsideAFileStayData) {
  const std::string mark = "\xEF\xBB\xBF";
  const struct {
    std::string text;
    std::string line;  // as it must stand in every save
  } cases[] = {
      {"\r" + mark + "=1\n", mark + "=1"},
      {"\r" + mark + "key=1\n", mark + "key=1"},
      {"junk\n" + mark + "[=1\nkey=2\n", mark + "[=1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    HighScoreTable table;
    const std::optional<std::string> saved = WriteTableText(c.text, table);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(ReadTableText(*saved, table), 0) << *saved;
    const std::optional<std::string> again = WriteTableText(*saved, table);
    ASSERT_TRUE(again.has_value());
    for (const std::string* text : {&*saved, &*again}) {
      EXPECT_NE(text->find("\n" + c.line + "\n"), std::string::npos) << *text;
    }
  }
}

}  // namespace
}  // namespace scores
