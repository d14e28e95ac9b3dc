// One score file shared by several copies of the game: what each copy saves
// takes in what the others saved, nothing is lost when they save at once,
// and a save killed at any moment leaves the old table or the new one.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <random>
#include <thread>

#include "score_file_fixture.h"
#include "scores/file_io.h"
#include "scores/score_file.h"
#include "scores/score_text.h"

#ifndef SAVE_LOOP_BINARY
#error "SAVE_LOOP_BINARY must name the save_loop helper"
#endif

// Passed to posix_spawn so that the save_loop helper runs with the same environment as the test.
extern char** environ;

namespace scores {
namespace {

// Writes all kTableEntries slots as "name score" joined by ", ", so a whole table compares as one
// string. An untouched slot reads "FOO 0", as the expected strings show.
std::string Text(const HighScoreTable& table) {
  std::string text;
  for (int i = 0; i < kTableEntries; ++i) {
    text += (i ? ", " : "") + table.HighScoreNames[i] + " " + std::to_string(table.HighScores[i]);
  }
  return text;
}

// Finds the first slot whose score is not above `score`, so a new score goes in above any equal
// ones. For example, with 90, 40, 0, … and 40 it picks place 1. If every slot beats the score
// there is no place for it, and the assertion records a fatal failure before InsertEntry is
// reached.
void Enter(HighScoreTable& table, const std::string& name, std::int32_t score) {
  int place = 0;
  while (place < kTableEntries && table.HighScores[place] > score) ++place;
  ASSERT_LT(place, kTableEntries);
  InsertEntry(table, place, name, score);
}

TEST_F(ScoreFileTest, CopiesSavingInTurnKeepEachOthersEntries) {
  // Three HighScoreFile objects on one path stand for three running copies, each loading its own
  // table before anyone saves.
  HighScoreFile first(path_), second(path_), idle(path_);
  HighScoreTable a, b, c;
  for (auto [file, table] : {std::pair{&first, &a}, {&second, &b}, {&idle, &c}}) {
    ASSERT_EQ(file->LoadHighScores(*table), "");
  }
  // The table every copy must end with. Al's 0 goes at place 0 because no default 0 is above it,
  // and Bo's 70 later goes above Al.
  const std::string both = "Bo 70, Al 0, FOO 0, FOO 0, FOO 0, FOO 0";

  // A score equal to entries the others only saw, under a name the file
  // trims: it keeps its place, once.
  Enter(a, " Al ", 0);
  ASSERT_TRUE(first.SaveHighScores(a).Saved);
  // `b` was loaded before `a` was saved, so Al 0 can only reach `b` if SaveHighScores merges in
  // what is on disk.
  Enter(b, "Bo", 70);
  ASSERT_TRUE(second.SaveHighScores(b).Saved);
  EXPECT_EQ(Text(b), both) << "the table shown next";
  EXPECT_EQ(Text(Load()), both);

  // Saved again, at their close, in either order, and by a copy that
  // changed nothing: still each entry once.
  for (auto [file, table] : {std::pair{&first, &a}, {&second, &b}, {&first, &a}, {&idle, &c}}) {
    ASSERT_TRUE(file->SaveHighScores(*table).Saved);
    EXPECT_EQ(Text(*table), both);
    EXPECT_EQ(Text(Load()), both);
  }
  // The directory holds only the score file, so ordinary saves leave no temporary or backup file
  // behind.
  EXPECT_EQ(Entries(), std::vector<std::string>{"ini.ini"});
}

TEST_F(ScoreFileTest, ADamagedFileOnDiskIsKeptAndWhatCanBeReadIsTakenIn) {
  HighScoreFile file(path_);
  HighScoreTable table;
  ASSERT_EQ(file.LoadHighScores(table), "");
  Enter(table, "Me", 40);
  // One line the reader cannot parse, plus an entry it can read (Zed 90) that must still be
  // merged.
  const std::string damaged = "[HiScore]\nname0=Zed\nscore0=90\njunk line\n";
  // The file is written behind the loaded table's back, so the save meets the damaged file rather
  // than the one it loaded.
  Write(path_, damaged);

  const SaveResult result = file.SaveHighScores(table);

  ASSERT_TRUE(result.Saved) << result.Message;
  // The save's message names the backup, and the backup must keep the damaged bytes exactly.
  EXPECT_NE(result.Message.find("ini.ini.bak"), std::string::npos) << result.Message;
  EXPECT_EQ(Read(dir_ / "ini.ini.bak"), damaged);
  EXPECT_EQ(Text(table), "Zed 90, Me 40, FOO 0, FOO 0, FOO 0, FOO 0");
  EXPECT_EQ(Text(Load()), Text(table));
}

TEST_F(ScoreFileTest, WhatAKilledSaveLeftBesideTheFileIsTakenOver) {
  // A save that was killed can leave either a half-written file or a link at the temporary name.
  // Each is tried in turn, with `elsewhere` as the link's target.
  const std::filesystem::path temporary = dir_ / "ini.ini.tmp";
  const std::filesystem::path elsewhere = dir_ / "elsewhere";
  Write(elsewhere, "untouched");
  for (const bool asLink : {false, true}) {
    SCOPED_TRACE(asLink ? "a link" : "a half-written file");
    if (asLink)
      std::filesystem::create_symlink(elsewhere, temporary);
    else
      Write(temporary, "[HiScore]\nname0=Hal");
    HighScoreTable table;
    Enter(table, asLink ? "Li" : "Ha", 10);
    ASSERT_TRUE(Save(table).Saved);
    EXPECT_EQ(Text(Load()), Text(table));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"elsewhere", "ini.ini"}));
    // A link at the temporary name must be replaced, not written through, so the link's target
    // keeps its text.
    EXPECT_EQ(Read(elsewhere), "untouched");
  }
}

TEST_F(ScoreFileTest, AStuckSaveDelaysTheNextOnlySoLong) {
  FileReplacement stuck(path_);
  ASSERT_EQ(stuck.Error(), "");
  ASSERT_TRUE(stuck.Locked());

  // This one waits at most 20 ms for the lock `stuck` holds and then goes on without it: no error,
  // but Locked() is false.
  FileReplacement next(path_, std::chrono::milliseconds(20));
  ASSERT_EQ(next.Error(), "");
  EXPECT_FALSE(next.Locked());
  ASSERT_EQ(next.Commit("next"), "");
  // The later commit wins, so the file holds what `stuck` wrote, and neither replacement leaves a
  // temporary file.
  ASSERT_EQ(stuck.Commit("stuck"), "");

  EXPECT_EQ(Read(path_), "stuck");
  EXPECT_EQ(Entries(), std::vector<std::string>{"ini.ini"});
}

// The helper program save_loop, with a pipe each way.
class SaveLoop {
 public:
  // Starts SAVE_LOOP_BINARY with the path, the name, the first score and the count as arguments.
  // Its stdin is fed from in_ and its stdout is read through out_. Both pipes are close-on-exec,
  // so the child keeps only the ends duplicated onto 0 and 1. If pipe2 fails, the descriptors stay
  // -1 and Ready returns false.
  SaveLoop(const std::filesystem::path& file, const std::string& name, std::int32_t first, long count) {
    int toChild[2], fromChild[2];
    if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    const std::string path = file.string(), firstText = std::to_string(first), countText = std::to_string(count);
    const char* argv[] = {SAVE_LOOP_BINARY, path.c_str(), name.c_str(), firstText.c_str(), countText.c_str(), nullptr};
    // After a failed spawn pid_ stays -1, so Wait and the destructor leave the process alone.
    if (::posix_spawn(&pid_, SAVE_LOOP_BINARY, &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    // The child's ends were closed just above, so once the child exits a read on out_ sees end of
    // file instead of blocking.
    in_ = toChild[1];
    out_ = fromChild[0];
  }
  ~SaveLoop() {
    // A helper still running is killed and reaped, so a failed assertion never leaves it saving
    // into the next test's file.
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      Wait();
    }
    ::close(in_);
    ::close(out_);
  }

  // Once it has read the file; then it starts saving.
  bool Ready() {
    // Reads exactly six bytes, looping over short reads. End of file or an error before that means
    // the helper died or never started.
    char text[6] = {};
    std::size_t got = 0;
    while (got < sizeof text) {
      const ssize_t n = ::read(out_, text + got, sizeof text - got);
      if (n <= 0) return false;
      got += static_cast<std::size_t>(n);
    }
    return std::string(text, sizeof text) == "ready\n";
  }
  // One newline on stdin releases the helper to start saving.
  void Go() { ASSERT_EQ(::write(in_, "\n", 1), 1); }
  void Kill() { ::kill(pid_, SIGKILL); }
  // The exit code, or 128 + the signal that ended it.
  int Wait() {
    int status = 0;
    // pid_ is reset once the child is reaped, so a second Wait returns -1.
    if (pid_ <= 0 || ::waitpid(pid_, &status, 0) != pid_) return -1;
    pid_ = -1;
    // For example, a child ended by SIGKILL (9) gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
};

// The table save_loop has saved once it has entered scores up to `top`.
HighScoreTable SavedUpTo(std::int32_t top) {
  // For top 9 and six entries this gives 9 down to 4, named K9 to K4.
  HighScoreTable table;
  for (int i = 0; i < kTableEntries; ++i) {
    table.HighScores[i] = top - i;
    table.HighScoreNames[i] = "K" + std::to_string(top - i);
  }
  return table;
}

TEST_F(ScoreFileTest, ASaveKilledAtAnyMomentLeavesTheOldTableOrTheNew) {
  // The first table, and how long a save takes here, to spread the kills
  // over whole saves.
  const auto started = std::chrono::steady_clock::now();
  {
    // Fills the table with scores 0 up to kTableEntries - 1 and times those saves.
    SaveLoop start(path_, "K", 0, kTableEntries);
    ASSERT_TRUE(start.Ready());
    start.Go();
    ASSERT_EQ(start.Wait(), 0);
  }
  const auto save = (std::chrono::steady_clock::now() - started) / kTableEntries;
  std::mt19937 random(20240611);
  // Kill delays run from zero to three saves' time, in whole microseconds, so the kills fall all
  // over a save.
  std::uniform_int_distribution<std::int64_t> moment(0, std::chrono::ceil<std::chrono::microseconds>(3 * save).count());

  std::int32_t top = kTableEntries - 1;
  int advanced = 0, leftTemporary = 0;
  for (int round = 0; round < 300; ++round) {
    // Each round's helper enters scores from one above the current top.
    SaveLoop saving(path_, "K", top + 1, 0);
    ASSERT_TRUE(saving.Ready());
    saving.Go();
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    saving.Kill();
    // The helper must have died from the kill, not exited by itself.
    ASSERT_EQ(saving.Wait(), 128 + SIGKILL);

    std::string problem;
    const HighScoreTable table = Load(&problem);
    ASSERT_EQ(problem, "") << "round " << round;
    // The top score never falls. The file must also read exactly as the helper's table for
    // whatever top it reached, so a killed save left either the old table or the new one, never a
    // mixture.
    ASSERT_GE(table.HighScores[0], top) << "round " << round;
    advanced += table.HighScores[0] > top;
    top = table.HighScores[0];
    ASSERT_EQ(Read(path_), WriteTableText("", SavedUpTo(top))) << "round " << round;
    const std::vector<std::string> entries = Entries();
    // Counts the rounds whose kill left the temporary file; the only other entry allowed is
    // ini.ini.tmp.
    leftTemporary += entries.size() > 1;
    ASSERT_TRUE(entries == std::vector<std::string>{"ini.ini"} ||
                entries == (std::vector<std::string>{"ini.ini", "ini.ini.tmp"}))
        << testing::PrintToString(entries);
  }
  std::cout << "300 kills: " << advanced << " after a new table was in place, " << leftTemporary
            << " leaving a temporary file\n";

  // A save that completes after all the kills must take over any leftover temporary file and leave
  // only the score file.
  SaveLoop last(path_, "K", top + 1, 1);
  ASSERT_TRUE(last.Ready());
  last.Go();
  ASSERT_EQ(last.Wait(), 0);
  EXPECT_EQ(Read(path_), WriteTableText("", SavedUpTo(top + 1)));
  EXPECT_EQ(Entries(), std::vector<std::string>{"ini.ini"}) << "a stale temporary file was left";
}

TEST_F(ScoreFileTest, CopiesSavingAtOnceLoseNoEntry) {
  for (int round = 1; round <= 10; ++round) {
    // Six copies, each with a better score than any before, save at once.
    std::vector<std::unique_ptr<SaveLoop>> copies;
    for (int copy = 0; copy < kTableEntries; ++copy) {
      // Copy c enters round*100 + c*10, so round 1 writes 100, 110, …, 150, each better than every
      // score from the round before.
      copies.push_back(std::make_unique<SaveLoop>(path_, "W", round * 100 + copy * 10, 1));
    }
    // Every helper has read the file before any is released, so all start from the same table.
    // Only merging on save keeps the others' entries.
    for (auto& copy : copies) ASSERT_TRUE(copy->Ready());
    for (auto& copy : copies) copy->Go();
    for (auto& copy : copies) ASSERT_EQ(copy->Wait(), 0);

    HighScoreTable expected;
    for (int i = 0; i < kTableEntries; ++i) {
      // Highest first: round 1 expects 150 down to 100, named W150 to W100.
      const std::int32_t score = round * 100 + (kTableEntries - 1 - i) * 10;
      expected.HighScores[i] = score;
      expected.HighScoreNames[i] = "W" + std::to_string(score);
    }
    ASSERT_EQ(Text(Load()), Text(expected)) << "round " << round;
  }
  EXPECT_EQ(Entries(), std::vector<std::string>{"ini.ini"});
}

}  // namespace
}  // namespace scores
