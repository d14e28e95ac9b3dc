#pragma once
// A program started by a test, with its own environment and working
// directory; it is killed when the object goes, whatever the test did.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct Launch {
  std::vector<std::string> argv;
  std::filesystem::path directory;         // empty: stay where we are
  std::map<std::string, std::string> env;  // added to (or replacing) ours
  std::vector<std::string> unset;          // taken out of ours (before env is added)
  std::filesystem::path stdoutFile;        // empty: /dev/null
  std::filesystem::path stderrFile;        // empty: /dev/null
  int passFd = -1;                         // kept open in the child under this number
};

class ChildProcess {
 public:
  ChildProcess() = default;
  explicit ChildProcess(const Launch& launch);
  ~ChildProcess() { kill(); }
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  bool running();
  // The exit code once the program has ended by itself within `limit`;
  // nothing if it is still running then. A death by signal gives 128 + signal.
  std::optional<int> waitExit(std::chrono::milliseconds limit);
  // Ends the program (TERM, then KILL) if it still runs.
  void kill();
  // Sends a signal, if the program still runs.
  void signal(int number);

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Runs a short helper program to its end and gives its exit code
// (-1 when it cannot be run or does not end within the limit).
int RunToEnd(const Launch& launch, std::chrono::milliseconds limit = std::chrono::seconds(20));

}  // namespace e2e
