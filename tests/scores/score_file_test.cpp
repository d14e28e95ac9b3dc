/*
 * Checks loading and saving of the score file against real files in the fixture's temporary
 * directory. Table-driven cases cover what a load accepts and which defaults fill the gaps. Other
 * tests cover the exact layout a save writes, the sections, comments, permissions and symlink
 * targets a save keeps, and saves that fail (no directory, a directory in the way, a file-size
 * limit) without touching the old file. The rest cover the window scale in its own section, and a
 * starting table that is read until the player's own file exists.
 */
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "case_name.h"
#include "score_file_fixture.h"
#include "scores/score_file.h"
#include "text_lines.h"

namespace scores {
namespace {

// The exact bytes a save of an untouched table writes where no file exists: the section, then
// twelve keys in index order, with the default name FOO and score 0.
const char kDefaultFile[] =
    "[HiScore]\n"
    "name0=FOO\nscore0=0\nname1=FOO\nscore1=0\nname2=FOO\nscore2=0\n"
    "name3=FOO\nscore3=0\nname4=FOO\nscore4=0\nname5=FOO\nscore5=0\n";

using testing_files::NonBlankLines;

// Joins the six names with a comma after each, so a table of defaults gives
// "FOO,FOO,FOO,FOO,FOO,FOO," and an empty name shows as nothing between two commas.
std::string NamesOf(const HighScoreTable& table) {
  std::string names;
  for (const std::string& name : table.HighScoreNames) names += name + ",";
  return names;
}

struct LoadCase {
  const char* what;
  // Because of this rule, the final Read check also proves a load of a missing file creates none,
  // since Read gives "" for it.
  std::string file;  // empty: no file at all
  std::string names;
  std::array<std::int32_t, kTableEntries> scores;
};

void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.what; }

// The score cases show that the whole value must parse. For example, 0x1F gives 31 and 0X10 gives
// 16, but 12abc and abc give 0, and 99999999999, past the int32 range, also gives 0. A name of
// only spaces is trimmed to empty, yet it counts as present, so it does not fall back to FOO.
const LoadCase kLoadCases[] = {
    {"no file", "", "FOO,FOO,FOO,FOO,FOO,FOO,", {0, 0, 0, 0, 0, 0}},
    {"only name3", "[HiScore]\nname3=Ann\n", "FOO,FOO,FOO,Ann,FOO,FOO,", {0, 0, 0, 0, 0, 0}},
    {"other section only", "[Other]\nname0=X\nscore0=9\n", "FOO,FOO,FOO,FOO,FOO,FOO,", {0, 0, 0, 0, 0, 0}},
    {"hex and junk scores",
     "[HiScore]\nscore0=abc\nscore1=0x1F\nscore2=12abc\nscore3=-4\n"
     "score4=99999999999\nscore5=0X10\n",
     "FOO,FOO,FOO,FOO,FOO,FOO,",
     {0, 31, 0, -4, 0, 16}},
    {"present but empty name", "[HiScore]\nname0=\nname1=  \n", ",,FOO,FOO,FOO,FOO,", {0, 0, 0, 0, 0, 0}},
    {"unsorted file keeps its order",
     "[HiScore]\nname0=a\nscore0=5\nname1=b\nscore1=50\nname2=c\nscore2=1\n"
     "name3=d\nscore3=500\nname4=e\nscore4=0\nname5=f\nscore5=7\n",
     "a,b,c,d,e,f,",
     {5, 50, 1, 500, 0, 7}},
    {"names and section in any case",
     "[hiSCORE]\nNAME0=Al\nScore0=12\n",
     "Al,FOO,FOO,FOO,FOO,FOO,",
     {12, 0, 0, 0, 0, 0}},
    {"spaces around = and CRLF lines",
     "[HiScore]\r\n  name0 = Bo b \r\nscore0 =\t42\r\n",
     "Bo b,FOO,FOO,FOO,FOO,FOO,",
     {42, 0, 0, 0, 0, 0}},
    {"byte order mark", "\xEF\xBB\xBF[HiScore]\nname0=Cy\n", "Cy,FOO,FOO,FOO,FOO,FOO,", {0, 0, 0, 0, 0, 0}},
    {"first of a repeated key wins",
     "[HiScore]\nname0=one\nname0=two\n[HiScore]\nname0=three\n",
     "one,FOO,FOO,FOO,FOO,FOO,",
     {0, 0, 0, 0, 0, 0}},
    {"name of any length, any bytes",
     "[HiScore]\nname0=" + std::string(3000, 'n') + "\nname1=a\x01\xFF;#[]=b\n",
     std::string(3000, 'n') + ",a\x01\xFF;#[]=b,FOO,FOO,FOO,FOO,",
     {0, 0, 0, 0, 0, 0}},
};

class LoadHighScoresTest : public ScoreFileTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(LoadHighScoresTest, ReadsWhatIsThereWithDefaultsForTheRest) {
  const LoadCase& c = GetParam();
  if (!c.file.empty()) Write(path_, c.file);
  HighScoreTable table;
  table.PlayerName = "Kept";
  // The scores are prefilled with 123 so every score a case expects to be 0 proves the load set
  // it, and PlayerName shows the load leaves fields outside the file alone.
  table.HighScores.fill(123);  // loading replaces whatever was there

  const std::string message = HighScoreFile(path_).LoadHighScores(table);

  EXPECT_EQ(message, "");
  EXPECT_EQ(NamesOf(table), c.names);
  EXPECT_EQ(table.HighScores, c.scores);
  EXPECT_EQ(table.PlayerName, "Kept");
  EXPECT_EQ(Read(path_), c.file) << "loading must not write";
}

INSTANTIATE_TEST_SUITE_P(ScoreFiles, LoadHighScoresTest, testing::ValuesIn(kLoadCases), testing_cases::ByWhat());

TEST_F(ScoreFileTest, NewFileHoldsTheSectionAndTwelveKeysInOrder) {
  const SaveResult result = Save(HighScoreTable{});
  EXPECT_TRUE(result.Saved) << result.Message;
  EXPECT_EQ(result.Message, "");
  EXPECT_EQ(Read(path_), kDefaultFile);
  // Only ini.ini may remain, so any temporary file a save writes must be gone afterward.
  EXPECT_EQ(Entries(), std::vector<std::string>{"ini.ini"}) << "no leftovers";
}

TEST_F(ScoreFileTest, SaveRewritesKeysInOrderAsDecimal) {
  // The section keeps its lower-case header as written. Keys are rewritten in lower case and in
  // index order, the hex score2 becomes 31 in decimal, and the empty name0 stays empty.
  Write(path_, "[hiscore]\nscore5=1\nName3=Dee\nscore2=0x1F\nname0=\n");
  HighScoreTable table = Load();
  table.HighScoreNames[1] = "Eve";
  table.HighScores[4] = -9;
  ASSERT_TRUE(Save(table).Saved);
  EXPECT_EQ(Read(path_),
            "[hiscore]\n"
            "name0=\nscore0=0\nname1=Eve\nscore1=0\nname2=FOO\nscore2=31\n"
            "name3=Dee\nscore3=0\nname4=FOO\nscore4=-9\nname5=FOO\nscore5=1\n");
}

TEST_F(ScoreFileTest, SaveKeepsOtherSectionsKeysAndComments) {
  Write(path_,
        "; scores of the office\n"
        "\n"
        "[Window]\n"
        "; where it was\n"
        "Left=10\n"
        "Top=20\n"
        "\n"
        "; the table\n"
        "[HiScore]\n"
        "; best first\n"
        "name0=Al\n"
        "Theme=dark\n"
        "score0=900\n"
        "\n"
        "[Sound]\n"
        "Volume=3\n"
        "Volume=4\n"
        "; the end\n");
  const HighScoreTable table = Load();
  ASSERT_TRUE(Save(table).Saved);
  const std::string saved = Read(path_);
  // Theme=dark, a key the table does not own, moves above the first table key, while the comment
  // "; best first" stays attached to name0. Duplicate keys in other sections both survive, and
  // blank lines are ignored by NonBlankLines.
  const std::vector<std::string> expected = {
      "; scores of the office",
      "[Window]",
      "; where it was",
      "Left=10",
      "Top=20",
      "; the table",
      "[HiScore]",
      "Theme=dark",
      "; best first",
      "name0=Al",
      "score0=900",
      "name1=FOO",
      "score1=0",
      "name2=FOO",
      "score2=0",
      "name3=FOO",
      "score3=0",
      "name4=FOO",
      "score4=0",
      "name5=FOO",
      "score5=0",
      "[Sound]",
      "Volume=3",
      "Volume=4",
      "; the end",
  };
  EXPECT_EQ(NonBlankLines(saved), expected) << saved;
  EXPECT_EQ(Load().HighScores[0], 900);
}

TEST_F(ScoreFileTest, SaveKeepsPermissionsAndFollowsALink) {
  const std::filesystem::path real = dir_ / "real.ini";
  Write(real, kDefaultFile);
  ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
  // The score file is a symlink to real.ini, so the save must write through to the target with
  // mode 0640 intact and leave the link itself in place.
  std::filesystem::create_symlink(real, path_);
  HighScoreTable table;
  table.HighScores[0] = 5;

  ASSERT_TRUE(Save(table).Saved);

  EXPECT_TRUE(std::filesystem::is_symlink(path_));
  EXPECT_EQ(Load().HighScores[0], 5);
  struct stat status {};
  ASSERT_EQ(::stat(real.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(ScoreFileTest, SaveIntoMissingDirectoryFailsNamingTheFile) {
  // With only a path, the location does not make directories, so the save must fail and "gone"
  // must not be created.
  const std::filesystem::path path = dir_ / "gone" / kScoreFileName;
  HighScoreTable table;
  const SaveResult result = HighScoreFile(path).SaveHighScores(table);
  EXPECT_FALSE(result.Saved);
  EXPECT_NE(result.Message.find(path.string()), std::string::npos) << result.Message;
  EXPECT_FALSE(std::filesystem::exists(dir_ / "gone"));
}

TEST_F(ScoreFileTest, SaveOverADirectoryFailsAndLeavesIt) {
  // A directory with content sits where the file should be. The load reports it and falls back to
  // defaults, and the save must neither remove nor fill that directory.
  std::filesystem::create_directory(path_);
  Write(path_ / "inside", "x");
  std::string message;
  const HighScoreTable loaded = Load(&message);
  EXPECT_NE(message.find(path_.string()), std::string::npos) << message;
  EXPECT_EQ(loaded.HighScores, HighScoreTable{}.HighScores);

  const SaveResult result = Save(HighScoreTable{});

  EXPECT_FALSE(result.Saved);
  EXPECT_NE(result.Message.find(path_.string()), std::string::npos) << result.Message;
  EXPECT_EQ(Read(path_ / "inside"), "x");
  EXPECT_EQ(Entries(), std::vector<std::string>{"ini.ini"});
}

// A full disk, made real by limiting how large a file this process may
// write (root ignores read-only permissions, but not this limit).
TEST_F(ScoreFileTest, FullDiskLeavesTheOldFileWhole) {
  Write(path_, kDefaultFile);
  HighScoreTable table;
  // A 4096-byte name makes the new file larger than the 1024-byte limit set below, so the write
  // must fail partway.
  table.HighScoreNames[0] = std::string(4096, 'L');

  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the test
  // process.
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Only the soft limit is lowered, so the old limit can still be restored after the save.
  small.rlim_cur = 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const SaveResult result = Save(table);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);

  EXPECT_FALSE(result.Saved);
  EXPECT_NE(result.Message.find(path_.string()), std::string::npos) << result.Message;
  // The old content is unchanged, and no partly written file is left beside it.
  EXPECT_EQ(Read(path_), kDefaultFile);
  EXPECT_EQ(Entries(), std::vector<std::string>{"ini.ini"}) << "no leftovers";
}

TEST_F(ScoreFileTest, LineBreaksInANameCannotSplitTheFile) {
  HighScoreTable table;
  // A newline, a NUL and a carriage return each come back as '?'. That way "e\rscore2=5" stays
  // inside the name and cannot become a score2 key, which is why score2 stays 0.
  table.HighScoreNames[0] = "a\nb";
  table.HighScoreNames[1] = std::string("c\0d", 3);
  table.HighScoreNames[2] = "e\rscore2=5";
  ASSERT_TRUE(Save(table).Saved);
  std::string message;
  const HighScoreTable loaded = Load(&message);
  EXPECT_EQ(message, "");
  EXPECT_EQ(NamesOf(loaded), "a?b,c?d,e?score2=5,FOO,FOO,FOO,");
  EXPECT_EQ(loaded.HighScores[2], 0);
}

TEST_F(ScoreFileTest, WindowScaleIsReadWhenItIsAWholeNumber) {
  const struct {
    std::string file;  // empty: no file at all
    std::optional<int> scale;
  } cases[] = {
      {"", std::nullopt},
      {"[Other]\nScale=3\n", std::nullopt},
      {"[Window]\nScale=3\n", 3},
      {"[window]\r\n scale = 2 \r\n", 2},
      {"[Window]\nScale=4\nScale=5\n", 4},
      // Numbers the windows cannot take are theirs to refuse.
      {"[Window]\nScale=0\n", 0},
      {"[Window]\nScale=12\n", 12},
      {"[Window]\nScale=\n", std::nullopt},
      {"[Window]\nScale=abc\n", std::nullopt},
      {"[Window]\nScale=2x\n", std::nullopt},
      {"[Window]\nScale=-2\n", std::nullopt},
      {"[Window]\nScale=+2\n", std::nullopt},
      {"[Window]\nScale=0x3\n", std::nullopt},
      {"[Window]\nScale=99999999999\n", std::nullopt},
      {"[HiScore]\nScale=3\n", std::nullopt},
      {"[Window\nScale=3\n", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.file));
    std::filesystem::remove(path_);
    // A HiScore section is appended to every file so each case also checks that the table is still
    // read next to the window section.
    if (!c.file.empty()) Write(path_, c.file + "[HiScore]\nname0=Al\n");
    HighScoreTable table;
    // The scale starts at 7, so a case that expects nullopt proves the load cleared it.
    WindowSettings window{7};
    (void)HighScoreFile(path_).LoadHighScores(table, window);
    EXPECT_EQ(window.Scale, c.scale);
    EXPECT_EQ(table.HighScoreNames[0], c.file.empty() ? "FOO" : "Al");
  }
}

TEST_F(ScoreFileTest, WindowScaleIsWrittenOnlyWhenGiven) {
  // Without one, a first run's file is what it has always been, and a
  // section the player has is left as it is, damaged value and all.
  ASSERT_TRUE(Save(HighScoreTable{}, {}).Saved);
  EXPECT_EQ(Read(path_), kDefaultFile);
  std::vector<std::string> expected = NonBlankLines(kDefaultFile);
  for (const char* line : {"[Window]", "Left=10", "; chosen", "Scale=abc"}) expected.push_back(line);
  Write(path_, std::string(kDefaultFile) + "[Window]\nLeft=10\n; chosen\nScale=abc\n");
  // Without a scale, the save leaves the [Window] section, its comment and the unreadable
  // Scale=abc exactly as they were.
  ASSERT_TRUE(Save(Load(), {}).Saved);
  EXPECT_EQ(NonBlankLines(Read(path_)), expected);

  // With one, it replaces the value and keeps its comment; the table stays
  // as it was.
  ASSERT_TRUE(Save(Load(), {3}).Saved);
  expected.back() = "Scale=3";
  EXPECT_EQ(NonBlankLines(Read(path_)), expected);
  std::filesystem::remove(path_);
  ASSERT_TRUE(Save(HighScoreTable{}, {8}).Saved);
  // On a new file the window section is added after the table, with a blank line between them.
  EXPECT_EQ(Read(path_), std::string(kDefaultFile) + "\n\n[Window]\nScale=8\n");
  HighScoreTable table;
  WindowSettings window;
  EXPECT_EQ(HighScoreFile(path_).LoadHighScores(table, window), "");
  EXPECT_EQ(window.Scale, 8);
}

TEST_F(ScoreFileTest, StartingTableIsReadUntilTheOwnFileExistsAndIsNeverWritten) {
  const std::string packaged = "; installed with the game\n[HiScore]\nname0=PKG\nscore0=500\n[Other]\nkey=1\n";
  Write(path_, packaged);
  const std::filesystem::path data = dir_ / "data";
  // The own file lies two directories down that do not exist yet. The packaged file at path_ is
  // the starting table, and MakeDirectories is true, so the save must create both directories.
  const ScoreLocation location{data / "gloomtide" / kScoreFileName, path_, true};
  HighScoreFile file(location);

  HighScoreTable table;
  EXPECT_EQ(file.LoadHighScores(table), "");
  EXPECT_EQ(NamesOf(table), "PKG,FOO,FOO,FOO,FOO,FOO,");
  EXPECT_EQ(table.HighScores[0], 500);

  table.HighScoreNames[1] = "Ann";
  table.HighScores[1] = 70;
  const SaveResult saved = file.SaveHighScores(table);
  ASSERT_TRUE(saved.Saved) << saved.Message;
  // The starting table keeps its bytes, while the own file gets the edited table and the starting
  // table's other sections.
  EXPECT_EQ(Read(path_), packaged);
  const std::string own = Read(location.File);
  EXPECT_NE(own.find("name1=Ann"), std::string::npos) << own;
  EXPECT_NE(own.find("[Other]"), std::string::npos) << "the starting table's other sections carry over: " << own;
  for (const std::filesystem::path& made : {data, data / "gloomtide"}) {
    struct stat status {};
    ASSERT_EQ(::stat(made.c_str(), &status), 0) << made;
    // The mask 0077 covers the group and other permission bits, so each made directory must be
    // open to its owner alone.
    EXPECT_EQ(status.st_mode & 0077, 0u) << made << " is open to others";
  }

  // From now on the own file counts, whatever the starting table says.
  Write(location.File, "[HiScore]\nname0=OWN\n");
  EXPECT_EQ(file.LoadHighScores(table), "");
  EXPECT_EQ(NamesOf(table), "OWN,FOO,FOO,FOO,FOO,FOO,");
}

TEST_F(ScoreFileTest, DamagedStartingTableIsReportedButNeitherCopiedNorChanged) {
  const std::string packaged = "[HiScore]\nname0=PKG\nthis is no key\n";
  Write(path_, packaged);
  const std::filesystem::path own = dir_ / "own.ini";
  HighScoreFile file(ScoreLocation{own, path_, false});

  HighScoreTable table;
  const std::string message = file.LoadHighScores(table);
  EXPECT_NE(message.find(path_.string()), std::string::npos) << message;
  // The message names the damaged starting table but offers no copy, and Entries confirms that no
  // .bak file appears next to it.
  EXPECT_EQ(message.find("copy"), std::string::npos) << "no copy is made of a file the game does not own: " << message;
  EXPECT_EQ(table.HighScoreNames[0], "PKG");

  const SaveResult saved = file.SaveHighScores(table);
  ASSERT_TRUE(saved.Saved) << saved.Message;
  EXPECT_EQ(saved.Message, "");
  EXPECT_EQ(Read(path_), packaged);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"ini.ini", "own.ini"}));
}

TEST_F(ScoreFileTest, DirectoryThatCannotBeMadeIsNamed) {
  // A regular file named data blocks the directories from being made, and the message must name
  // that path, not the score file.
  Write(dir_ / "data", "a file where the directory should be");
  const std::filesystem::path own = dir_ / "data" / "gloomtide" / kScoreFileName;
  HighScoreTable table;
  const SaveResult saved = HighScoreFile(ScoreLocation{own, std::nullopt, true}).SaveHighScores(table);
  EXPECT_FALSE(saved.Saved);
  EXPECT_NE(saved.Message.find((dir_ / "data").string()), std::string::npos) << saved.Message;
}

}  // namespace
}  // namespace scores
