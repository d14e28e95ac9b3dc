/*
 * Checks MergeWithFile, which combines the table a running copy holds with the table now on disk,
 * given the table that copy last read. The cases are written as comma-separated "name score" pairs
 * that Table turns into tables padded with FOO 0. Each merged result is compared as text, and the
 * player name of our table must come through unchanged.
 */
#include "scores/table_merge.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "case_name.h"

namespace scores {
namespace {

// "Al 50, Bo 40": the first entries, then FOO with 0 for the rest.
HighScoreTable Table(const std::string& entries) {
  HighScoreTable table;
  std::istringstream in(entries);
  std::string entry;
  // getline splits at commas and >> reads a name then a score, skipping the space after each
  // comma. Pieces past kTableEntries are ignored, and an empty string leaves every slot at its
  // default.
  for (int i = 0; i < kTableEntries && std::getline(in, entry, ','); ++i) {
    std::istringstream fields(entry);
    fields >> table.HighScoreNames[i] >> table.HighScores[i];
  }
  return table;
}

std::string Text(const HighScoreTable& table) {
  std::string text;
  for (int i = 0; i < kTableEntries; ++i) {
    text += (i ? ", " : "") + table.HighScoreNames[i] + " " + std::to_string(table.HighScores[i]);
  }
  return text;
}

// ours is the copy's table in memory, seen is the table it last read from disk, onDisk is the file
// now, and merged is the expected result.
struct MergeCase {
  const char* what;
  std::string ours, seen, onDisk;
  std::string merged;
};

// gtest prints a failing case as its description alone.
void PrintTo(const MergeCase& c, std::ostream* out) { *out << c.what; }

const MergeCase kMergeCases[] = {
    {"nothing new on disk keeps our own new entry", "Me 70", "", "", "Me 70, FOO 0, FOO 0, FOO 0, FOO 0, FOO 0"},
    {"our own entry on disk is not taken twice", "Me 70", "Me 70", "Me 70", "Me 70, FOO 0, FOO 0, FOO 0, FOO 0, FOO 0"},
    {"another copy's better score stays above ours", "Me 70", "", "Bo 90", "Bo 90, Me 70, FOO 0, FOO 0, FOO 0, FOO 0"},
    {"our new score goes above an equal one from another copy", "Me 70, Al 50", "Al 50", "Bo 70, Al 50",
     "Me 70, Bo 70, Al 50, FOO 0, FOO 0, FOO 0"},
    {"another copy's score equal to entries we only saw keeps its place", "", "", "Aa 0",
     "Aa 0, FOO 0, FOO 0, FOO 0, FOO 0, FOO 0"},
    {"ours goes in among several of another copy's", "Me 40", "", "Bo 90, Cy 50, Di 10",
     "Bo 90, Cy 50, Me 40, Di 10, FOO 0, FOO 0"},
    {"our new entries keep their order among equals", "Mb 50, Ma 50", "", "Xa 50",
     "Mb 50, Ma 50, Xa 50, FOO 0, FOO 0, FOO 0"},
    {"our entry that no longer earns a place drops out", "A 60, B 50, C 40, D 30, E 20, Me 15",
     "A 60, B 50, C 40, D 30, E 20, F 10", "A 60, B 50, C 40, D 30, X 25, Y 22", "A 60, B 50, C 40, D 30, X 25, Y 22"},
    {"an entry another copy pushed out goes here too", "A 60, B 50, C 40, D 30, E 20, F 10",
     "A 60, B 50, C 40, D 30, E 20, F 10", "A 60, X 55, B 50, C 40, D 30, E 20", "A 60, X 55, B 50, C 40, D 30, E 20"},
    {"the same name and score twice counts twice", "Bo 50, Bo 50", "Bo 50", "Bo 50",
     "Bo 50, Bo 50, FOO 0, FOO 0, FOO 0, FOO 0"},
    {"an unsorted file: before the first entry it equals or beats", "A 5, B 90, Me 4, C 3, D 70, E 1",
     "A 5, B 90, C 3, D 70, E 1, F 0", "A 5, B 90, C 3, D 70, E 1, Z 2", "A 5, B 90, Me 4, C 3, D 70, E 1"},
    {"an entry removed by hand while the game runs stays removed", "A 60, B 50", "A 60, B 50", "A 60",
     "A 60, FOO 0, FOO 0, FOO 0, FOO 0, FOO 0"},
    {"a name differing only in case is another entry", "Foo 30", "", "FOO 30",
     "Foo 30, FOO 30, FOO 0, FOO 0, FOO 0, FOO 0"},
};

class MergeTest : public testing::TestWithParam<MergeCase> {};

TEST_P(MergeTest, TakesInWhatOtherCopiesWrote) {
  const MergeCase& c = GetParam();
  HighScoreTable ours = Table(c.ours);
  ours.PlayerName = "Me";
  // The argument order is ours, then on disk, then seen, which is not the order of the fields.
  const HighScoreTable merged = MergeWithFile(ours, Table(c.onDisk), Table(c.seen));
  EXPECT_EQ(Text(merged), c.merged);
  EXPECT_EQ(merged.PlayerName, "Me");
}

INSTANTIATE_TEST_SUITE_P(Tables, MergeTest, testing::ValuesIn(kMergeCases), testing_cases::ByWhat());

}  // namespace
}  // namespace scores
