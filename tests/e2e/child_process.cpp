/*
 * Starts a test program with fork and exec and tracks it until it ends. The constructor builds the
 * environment, the argument arrays and the redirected descriptors before forking; the child wires
 * them up and execs, and the parent keeps only the pid. running() reaps the child without blocking
 * and stores its decoded status, which waitExit polls. kill() and the destructor use running() to
 * send TERM, then KILL after three seconds. Moves hand over the pid and leave -1 behind, so the
 * object that was moved from no longer kills that child.
 */
#include "tests/e2e/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <thread>
#include <utility>

// The current process's environment, from which the child's is built.
extern char** environ;

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

// Merges our environment with the launch's changes. WAYLAND_DISPLAY and every `unset` key are
// removed before `extra` is applied, so `extra` wins, and the map yields the result in key order.
std::vector<std::string> Environment(const std::map<std::string, std::string>& extra,
                                     const std::vector<std::string>& unset) {
  std::map<std::string, std::string> merged;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    const auto equals = text.find('=');
    if (equals != std::string::npos) merged[text.substr(0, equals)] = text.substr(equals + 1);
  }
  // The programs under test must meet only the display we give them.
  merged.erase("WAYLAND_DISPLAY");
  for (const std::string& key : unset) merged.erase(key);
  for (const auto& [key, value] : extra) merged[key] = value;
  std::vector<std::string> result;
  for (const auto& [key, value] : merged) result.push_back(key + "=" + value);
  return result;
}

// The pointers point into `strings`, which must stay alive and unchanged until exec; the trailing
// null ends the array.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (auto& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Returns -1 if the file cannot be opened. Close-on-exec keeps this descriptor out of the program
// once dup2 has copied it to 1 or 2.
int OpenOutput(const std::filesystem::path& path) {
  const std::string name = path.empty() ? "/dev/null" : path.string();
  return ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

// Gives the status as a shell reports it: exit code 3 gives 3, and death by SIGKILL (9) gives 137.
int Decode(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

ChildProcess::ChildProcess(const Launch& launch) {
  if (launch.argv.empty()) throw std::invalid_argument("nothing to run");
  // Everything the child needs is prepared before the fork: after it, only
  // async-signal-safe calls are made.
  std::vector<std::string> args = launch.argv;
  std::vector<std::string> env = Environment(launch.env, launch.unset);
  std::vector<char*> argv = Pointers(args);
  std::vector<char*> envp = Pointers(env);
  const std::string directory = launch.directory.string();
  const int out = OpenOutput(launch.stdoutFile);
  const int err = OpenOutput(launch.stderrFile);
  const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const pid_t parent = ::getpid();

  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    // Dies with the test runner, so no stray display or game outlives it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the runner died before prctl took effect, the death signal would never come, so the child
    // gives up.
    if (::getppid() != parent) ::_exit(127);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    if (launch.passFd >= 0) {
      // dup gives a copy without close-on-exec, and moving it back onto passFd keeps the number
      // the program expects.
      const int kept = ::dup(launch.passFd);  // without close-on-exec
      if (kept != launch.passFd) {
        ::dup2(kept, launch.passFd);
        ::close(kept);
      }
    }
    ::setpgid(0, 0);
    // 126 means the working directory could not be entered; 127 means no program could be started.
    if (!directory.empty() && ::chdir(directory.c_str()) != 0) ::_exit(126);
    ::execve(argv[0], argv.data(), envp.data());
    ::execvpe(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  // The child holds its own copies, so the parent closes its descriptors, skipping any that failed
  // to open.
  for (int fd : {out, err, in}) {
    if (fd >= 0) ::close(fd);
  }
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), status_(std::exchange(other.status_, std::nullopt)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    // Ends the child this object owned before taking over the other's.
    kill();
    pid_ = std::exchange(other.pid_, -1);
    status_ = std::exchange(other.status_, std::nullopt);
  }
  return *this;
}

// Returns false once the status is known, when there is no child, or when waitpid fails. A reaped
// child's status is kept for waitExit.
bool ChildProcess::running() {
  if (pid_ < 0 || status_) return false;
  int status = 0;
  const pid_t done = ::waitpid(pid_, &status, WNOHANG);
  if (done == pid_) {
    status_ = Decode(status);
    return false;
  }
  return done == 0;
}

std::optional<int> ChildProcess::waitExit(std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (running()) {
    if (Clock::now() >= deadline) return std::nullopt;
    // Polls every 10 ms. status_ stays empty if the child was never started.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return status_;
}

void ChildProcess::kill() {
  if (!running()) return;
  ::kill(pid_, SIGTERM);
  // TERM first gives the program three seconds to shut down; only after that come KILL and a
  // blocking wait.
  if (waitExit(std::chrono::seconds(3))) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  if (::waitpid(pid_, &status, 0) == pid_) status_ = Decode(status);
}

void ChildProcess::signal(int number) {
  if (running()) ::kill(pid_, number);
}

// The child's destructor kills it if it outruns the limit. A failed launch throws and is reported
// as -1.
int RunToEnd(const Launch& launch, std::chrono::milliseconds limit) {
  try {
    ChildProcess child(launch);
    return child.waitExit(limit).value_or(-1);
  } catch (const std::exception&) {
    return -1;
  }
}

}  // namespace e2e
