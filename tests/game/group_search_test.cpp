/*
 * Checks the group search and removal. MarkGroup marks the cells of the start cell's colour joined
 * to it by edges and returns their count, and EnqueueNeighbours feeds the shared SearchQueue in a
 * fixed order. RemoveMarked empties the marked cells along with the garbage touching them. Marks
 * reads the mark flags back as a picture, so each case compares cell by cell.
 */
#include <gtest/gtest.h>

#include "game/group_search.h"
#include "tests/game/fixture.h"

namespace {

using namespace game;
using gametest::GameTest;

class GroupSearch : public GameTest {
 protected:
  // The marked cells drawn as a picture: 'x' marked, '.' not.
  std::string Marks() const {
    // Reads rows 0 to WellRows - 1 only, so hidden rows are never compared.
    std::string text;
    for (int row = 0; row < WellRows; ++row) {
      for (int column = 0; column < WellColumns; ++column) text += game.board.at(column, row).mark ? 'x' : '.';
      text += '\n';
    }
    return text;
  }
  // Goes through Well, so a short picture is bottom-aligned and padded exactly like Marks' output.
  static std::string MarkPicture(std::string_view picture) {
    std::string text = gametest::Well(picture);  // marks use the empty-cell dot, '0' for 'x'
    for (char& c : text)
      if (c == '0') c = 'x';
    return text;
  }
};

struct SearchCase {
  const char* name;
  const char* well;
  int column, row;
  int size;
  const char* marks;  // '0' where a cell must be marked
};

TEST_F(GroupSearch, FindsTheConnectedGroupOfTheStartCell) {
  // A lone block returns 0 with nothing marked, so a group of one counts as none. The 8 is six
  // bottom-row cells plus two above them in column 5. The 3 that touches the group only at a
  // corner stays out.
  const SearchCase cases[] = {
      {"lone block", "..1...\n..0...", 2, 12, 0, "......\n......"},
      {"two side by side", "......\n.00...", 1, 12, 2, "......\n.00..."},
      {"L shape", "0.....\n00....", 0, 11, 3, "0.....\n00...."},
      {"bottom row and up column 5", ".....2\n.....2\n222222", 0, 12, 8, ".....0\n.....0\n000000"},
      {"corner contact is no link", "..3...\n.3....\n.3....", 1, 12, 2, "......\n.0....\n.0...."},
      {"garbage start", "......\n##....", 0, 12, 0, "......\n......"},
      {"empty start", "......\n.00...", 0, 12, 0, "......\n......"},
      {"other colours interrupt", "......\n0102..", 0, 12, 0, "......\n......"},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetWell(c.well);
    EXPECT_EQ(MarkGroup(game, c.column, c.row), c.size);
    EXPECT_EQ(Marks(), MarkPicture(c.marks));
    // The queue is drained by the end of every search, whatever its result.
    EXPECT_TRUE(game.SearchQueue.empty());
  }
}

TEST_F(GroupSearch, AFullWellOfOneColourIsOneGroup) {
  std::string picture;
  for (int row = 0; row < WellRows; ++row) picture += "111111\n";
  SetWell(picture);
  EXPECT_EQ(MarkGroup(game, 5, 0), 78);
}

TEST_F(GroupSearch, EverySearchStartsFromCleanMarks) {
  SetWell("......\n.00..0");
  ASSERT_EQ(MarkGroup(game, 1, 12), 2);
  // The cell at (5,12) stands alone, so this search returns 0, yet it still wipes the pair's
  // marks.
  EXPECT_EQ(MarkGroup(game, 5, 12), 0);
  EXPECT_EQ(Marks(), MarkPicture("......")) << "the pair's marks must not survive the next search";
  EXPECT_EQ(MarkGroup(game, 7, 3), 0) << "outside the well";
  EXPECT_EQ(MarkGroup(game, 0, -1), 0) << "hidden rows are never searched";
}

TEST_F(GroupSearch, NeighboursAreQueuedLeftUpRightDown) {
  SetWell(R"(
      .2....
      222...
      .2....)");
  EnqueueNeighbours(game, 1, 11, 2);
  ASSERT_EQ(game.SearchQueue.size(), 4u);
  const int expected[4][2] = {{0, 11}, {1, 10}, {2, 11}, {1, 12}};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(game.SearchQueue[i], &game.board.at(expected[i][0], expected[i][1])) << "entry " << i;
  game.SearchQueue.clear();
  EnqueueNeighbours(game, 1, 11, CellGarbage);
  EXPECT_TRUE(game.SearchQueue.empty());
}

TEST_F(GroupSearch, RemovingTakesGarbageByEdgeContactOnly) {
  SetWell(R"(
      #.....
      ##....
      #3#...
      33#.#.
      ##....)");
  // Row 11, column 1: the group is the three 3s at (0,11), (1,11) and (1,10).
  ASSERT_EQ(MarkGroup(game, 1, 12 - 1), 3);
  EXPECT_EQ(RemoveMarked(game), 3) << "garbage is not counted";
  // Nothing falls after removal: the garbage left in column 0 stays where it was.
  EXPECT_EQ(Well(), gametest::Well(R"(
      #.....
      #.....
      ......
      ....#.
      ......)"))
      << "touching garbage goes; garbage beyond it and at corners stays";
}

TEST_F(GroupSearch, RemovingWithNothingMarkedChangesNothing) {
  SetWell("#.....\n01#...");
  const std::string before = Well();
  EXPECT_EQ(RemoveMarked(game), 0);
  EXPECT_EQ(Well(), before);
}

TEST_F(GroupSearch, GarbageAtTheWellEdgesGoesLikeAnyOther) {
  std::string picture = "#0000#\n";
  for (int row = 1; row < WellRows; ++row) picture += "......\n";
  SetWell(picture);
  // This cell touches the removed garbage at (0,0) by an edge, and must still survive the removal.
  game.board.set(0, -1, CellGarbage);  // above the well: never touched
  ASSERT_EQ(MarkGroup(game, 1, 0), 4);
  EXPECT_EQ(RemoveMarked(game), 4);
  EXPECT_EQ(CountBlocks(game.board), 0);
  EXPECT_EQ(game.board.code(0, -1), CellGarbage);
}

}  // namespace
