#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "scores/high_score_table.h"
#include "scores/score_file.h"

namespace scores {

// A fresh directory per test holding the score file under test.
class ScoreFileTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "scores_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = dir_ / kScoreFileName;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(dir_, ignored);
  }

  static void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    ASSERT_TRUE(out.good());
  }
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Names of everything in the directory, to spot leftovers and copies.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  HighScoreTable Load(std::string* message = nullptr) const {
    HighScoreTable table;
    std::string text = HighScoreFile(path_).LoadHighScores(table);
    if (message) *message = text;
    return table;
  }

  // A save by a file object that has not read the file before.
  SaveResult Save(HighScoreTable table, const WindowSettings& window = {}) const {
    return HighScoreFile(path_).SaveHighScores(table, window);
  }

  std::filesystem::path dir_;
  std::filesystem::path path_;
};

}  // namespace scores
