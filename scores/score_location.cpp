#include "scores/score_location.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <iterator>
#include <system_error>
#include <vector>

namespace scores {
namespace fs = std::filesystem;

namespace {

// XDG_DATA_HOME counts only when it is an absolute path; otherwise the
// default under the home directory applies.
std::optional<fs::path> DataHome(const ScoreFacts& facts) {
  const auto absolute = [](const std::optional<std::string>& value) {
    return value && !value->empty() && value->front() == '/';
  };
  if (absolute(facts.XdgDataHome)) return fs::path(*facts.XdgDataHome);
  if (absolute(facts.Home)) return fs::path(*facts.Home) / ".local" / "share";
  return std::nullopt;
}

std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::optional<std::string> HomeFromPasswordDatabase() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr) {
    return std::nullopt;
  }
  return std::string(found->pw_dir);
}

// /usr holds the system's installed software and is read-only while it
// runs (it may even be mounted so): a game installed there never writes
// beside itself, even for a player who could, such as root.
bool InstalledUnderUsr(const fs::path& directory) {
  const fs::path normal = directory.lexically_normal();
  if (!normal.is_absolute()) return false;
  const auto top = std::next(normal.begin());  // the element after "/"
  return top != normal.end() && *top == "usr";
}

}  // namespace

ScoreLocation ChooseScoreLocation(const ScoreFacts& facts) {
  const fs::path beside = facts.ExecutableDirectory / kScoreFileName;
  const bool mayWriteBeside = facts.FileExists ? facts.FileWritable : facts.DirectoryWritable;
  if (mayWriteBeside && !InstalledUnderUsr(facts.ExecutableDirectory)) return {beside, std::nullopt, false};
  const std::optional<fs::path> dataHome = DataHome(facts);
  // Nowhere else to go: keep the file beside us, and let saving say why
  // it cannot be written.
  if (!dataHome) return {beside, std::nullopt, false};
  std::optional<fs::path> startingTable;
  if (facts.FileExists && facts.FileReadable) startingTable = beside;
  return {*dataHome / "gloomtide" / kScoreFileName, startingTable, true};
}

fs::path ExecutableDirectory() {
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (error || !executable.has_parent_path()) return fs::path(".");
  return executable.parent_path();
}

ScoreFacts ProbeScoreFacts() {
  ScoreFacts facts;
  facts.ExecutableDirectory = ExecutableDirectory();
  const fs::path beside = facts.ExecutableDirectory / kScoreFileName;
  facts.FileExists = ::access(beside.c_str(), F_OK) == 0;
  facts.FileReadable = ::access(beside.c_str(), R_OK) == 0;
  facts.FileWritable = ::access(beside.c_str(), W_OK) == 0;
  facts.DirectoryWritable = ::access(facts.ExecutableDirectory.c_str(), W_OK) == 0;
  facts.XdgDataHome = Environment("XDG_DATA_HOME");
  facts.Home = Environment("HOME");
  if (!facts.Home || facts.Home->empty()) facts.Home = HomeFromPasswordDatabase();
  return facts;
}

}  // namespace scores
