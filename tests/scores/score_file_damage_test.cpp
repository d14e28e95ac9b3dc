// Damaged, odd and random files: loading never crashes or hangs, and no
// save loses what the old file held.
#include <sys/stat.h>

#include <random>

#include "case_name.h"
#include "random_ini.h"
#include "score_file_fixture.h"
#include "scores/score_file.h"

namespace scores {
namespace {

// A well-formed file with a comment, another section and a hex score; the random test edits it or
// replaces it with noise.
const char kValidFile[] =
    "; kept\n[Window]\nLeft=1\n[HiScore]\nname0=Al\nscore0=900\n"
    "name1=Bo\nscore1=0x20\nname2=Cy\nscore2=7\n";

struct DamagedCase {
  const char* what;
  std::string file;
  // The first name the load still produces. It is FOO when the damage keeps the HiScore section
  // from being entered.
  std::string name0;  // what is still read
};

void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.what; }

// In "text after section" the header line itself is unreadable, so name0=Al falls outside any
// HiScore section and the default FOO stays. In "unclosed section", only the broken [Other line is
// dropped. Explicit string lengths keep the NUL bytes in the data.
const DamagedCase kDamagedCases[] = {
    {"line without =", "[HiScore]\nname0=Al\njunk line\n", "Al"},
    {"empty key", "[HiScore]\n=x\nname0=Al\n", "Al"},
    {"unclosed section", "[HiScore]\n[Other\nname0=Al\n", "Al"},
    {"text after section", "[HiScore] tail\nname0=Al\n", "FOO"},
    {"NUL byte", std::string("[HiScore]\nname0=Al\nna\0me1=x\n", 27), "Al"},
    {"binary",
     std::string("\x7F"
                 "ELF\x02\x01\x01\0\0\0\n\xFF\xFE",
                 14),
     "FOO"},
};

class DamagedFileTest : public ScoreFileTest, public testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFileTest, IsReportedAndKeptAsACopyOnSave) {
  const DamagedCase& c = GetParam();
  Write(path_, c.file);

  std::string message;
  HighScoreTable table = Load(&message);
  EXPECT_NE(message.find(path_.string()), std::string::npos) << message;
  EXPECT_EQ(table.HighScoreNames[0], c.name0);

  const SaveResult result = Save(table);
  ASSERT_TRUE(result.Saved) << result.Message;
  // The save names the copy it made, the copy holds the old bytes unchanged, and the rewritten
  // file then loads with no message.
  EXPECT_NE(result.Message.find("ini.ini.bak"), std::string::npos) << result.Message;
  EXPECT_EQ(Read(dir_ / "ini.ini.bak"), c.file);
  EXPECT_EQ(Load(&message).HighScoreNames[0], c.name0);
  EXPECT_EQ(message, "") << "the new file is clean";
}

INSTANTIATE_TEST_SUITE_P(DamagedScoreFiles, DamagedFileTest, testing::ValuesIn(kDamagedCases), testing_cases::ByWhat());

// An existing copy is never written over: each later damaged file goes to the next numbered name,
// .bak.1 and then .bak.2.
TEST_F(ScoreFileTest, EarlierCopiesAreNotWrittenOver) {
  Write(dir_ / "ini.ini.bak", "first");
  Write(path_, "damaged one\n");
  ASSERT_TRUE(Save(HighScoreTable{}).Saved);
  Write(path_, "damaged two\n");
  ASSERT_TRUE(Save(HighScoreTable{}).Saved);
  EXPECT_EQ(Read(dir_ / "ini.ini.bak"), "first");
  EXPECT_EQ(Read(dir_ / "ini.ini.bak.1"), "damaged one\n");
  EXPECT_EQ(Read(dir_ / "ini.ini.bak.2"), "damaged two\n");
}

TEST_F(ScoreFileTest, HugeFileIsRefusedThenKeptAsACopy) {
  const std::string start = "[HiScore]\nname0=Al\n";
  Write(path_, start);
  // 50 << 20 is 52,428,800 bytes, and resize_file pads the 19-byte start with zeros. The load
  // refuses the whole file, so even name0=Al is not read.
  constexpr std::uintmax_t kHuge = 50 << 20;
  std::filesystem::resize_file(path_, kHuge);  // sparse: quick to make

  std::string message;
  const HighScoreTable table = Load(&message);
  EXPECT_NE(message.find(path_.string()), std::string::npos) << message;
  EXPECT_EQ(table.HighScoreNames[0], "FOO");

  const SaveResult result = Save(table);
  ASSERT_TRUE(result.Saved) << result.Message;
  // Only the start of the copy is read back, but its size shows it was copied whole.
  EXPECT_EQ(std::filesystem::file_size(dir_ / "ini.ini.bak"), kHuge);
  std::string copied(start.size(), '\0');
  std::ifstream(dir_ / "ini.ini.bak", std::ios::binary)
      .read(copied.data(), static_cast<std::streamsize>(copied.size()));
  EXPECT_EQ(copied, start);
  EXPECT_EQ(Load(&message).HighScoreNames[0], "FOO");
  EXPECT_EQ(message, "");
}

TEST_F(ScoreFileTest, FifoIsNeitherWaitedOnNorReplaced) {
  // Opening a FIFO for reading waits for a writer, so this test hangs if the load waits. The save
  // must fail rather than replace the pipe with a regular file.
  ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
  std::string message;
  Load(&message);
  EXPECT_NE(message.find(path_.string()), std::string::npos) << message;
  EXPECT_FALSE(Save(HighScoreTable{}).Saved);
  EXPECT_TRUE(std::filesystem::is_fifo(path_));
}

TEST_F(ScoreFileTest, ThousandsOfSectionsAreAllKept) {
  std::string file;
  for (int i = 0; i < 20000; ++i) file += "[S" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\n";
  file += "[HiScore]\nscore0=77\n";
  Write(path_, file);
  std::string message;
  HighScoreTable table = Load(&message);
  EXPECT_EQ(message, "");
  EXPECT_EQ(table.HighScores[0], 77);
  ASSERT_TRUE(Save(table).Saved);
  const std::string saved = Read(path_);
  EXPECT_NE(saved.find("[S0]\nk=0\n"), std::string::npos);
  EXPECT_NE(saved.find("[S19999]\nk=19999\n"), std::string::npos);
  // The 20,000 sections plus HiScore give 20,001 brackets, and no key or value holds one.
  EXPECT_EQ(std::count(saved.begin(), saved.end(), '['), 20001);
}

// Loading reports a problem or none, saving succeeds, the saved file reads
// back as the same table without complaint, and a file that was reported
// is kept as a copy. (The text itself is fuzzed harder in memory.)
TEST_F(ScoreFileTest, RandomFilesNeverLoseScores) {
  // The fixed seed repeats all 30 rounds, and SCOPED_TRACE prints the file of a failing round.
  std::mt19937 random(20240601);
  for (int round = 0; round < 30; ++round) {
    const std::string file = testing_files::RandomIni(random, kValidFile);
    SCOPED_TRACE(testing::PrintToString(file));
    // The directory is emptied each round, so a copy left by an earlier round cannot affect the
    // ini.ini.bak checks.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directory(dir_);
    Write(path_, file);

    std::string message;
    const HighScoreTable table = Load(&message);
    const SaveResult result = Save(table);
    ASSERT_TRUE(result.Saved) << result.Message;

    std::string again;
    const HighScoreTable reread = Load(&again);
    EXPECT_EQ(again, "");
    EXPECT_EQ(reread.HighScoreNames, table.HighScoreNames);
    EXPECT_EQ(reread.HighScores, table.HighScores);
    // A copy exists exactly when the load reported a problem.
    if (!message.empty()) {
      EXPECT_EQ(Read(dir_ / "ini.ini.bak"), file);
    } else {
      EXPECT_FALSE(std::filesystem::exists(dir_ / "ini.ini.bak"));
    }
  }
}

}  // namespace
}  // namespace scores
