#include "scores/file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

namespace scores {
namespace fs = std::filesystem;

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

namespace {

std::string SystemError(int error) { return std::strerror(error); }

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Writing through a symbolic link must change the file it points at.
fs::path FollowLink(const fs::path& path) {
  std::error_code error;
  if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
  const fs::path target = fs::weakly_canonical(path, error);
  return error ? path : target;
}

void FlushDirectory(const fs::path& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: the rename itself has already succeeded
  ::close(fd);
}

// A temporary file beside `target` that no other process uses, for when
// the shared one cannot be locked.
int CreatePrivateTemporary(const fs::path& target, fs::path& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = target;
    name += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

enum class Lock { Held, Busy, Unsupported };

Lock WaitForLock(int fd, std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Lock::Held;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return Lock::Unsupported;
    if (std::chrono::steady_clock::now() >= deadline) return Lock::Busy;
    // Another copy is saving, which takes milliseconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Whether `fd` is still the file that `path` names: a replacement renames
// its locked temporary file over the target, or removes it, before letting
// the lock go, so a waiter may find it has locked a file no longer there.
bool StillNamed(int fd, const fs::path& path) {
  struct stat open {
  }, named{};
  return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

}  // namespace

FileBytes ReadSmallFile(const fs::path& path, std::size_t limit) {
  FileBytes file;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) return file;
  if (error) {
    file.State = FileState::Unreadable;
    file.Problem = error.message();
    return file;
  }
  if (!fs::is_regular_file(status)) {
    file.State = FileState::Unreadable;
    file.Problem = "it is not a regular file";
    return file;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    file.State = FileState::Unreadable;
    file.Problem = SystemError(errno);
    return file;
  }
  // Read in chunks, so that the usual small file takes a small buffer
  // rather than one of the limit's size.
  char chunk[16384];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      file.State = FileState::Unreadable;
      file.Problem = "reading failed";
      file.Bytes.clear();
      return file;
    }
    if (got == 0) break;
    file.Bytes.append(chunk, static_cast<std::size_t>(got));
    if (file.Bytes.size() > limit) {
      ::close(fd);
      file.State = FileState::TooLarge;
      file.Bytes.clear();
      return file;
    }
  }
  ::close(fd);
  file.State = FileState::Read;
  return file;
}

FileReplacement::FileReplacement(const fs::path& path, std::chrono::milliseconds patience)
    : path_(path), target_(FollowLink(path)) {
  temporary_ = target_;
  temporary_ += ".tmp";
  Open(patience);
}

std::string FileReplacement::Failed() const { return "Could not write " + Quoted(path_) + ": "; }

void FileReplacement::Open(std::chrono::milliseconds patience) {
  bool clearedTheWay = false;
  for (int attempt = 0; attempt < 100; ++attempt) {
    fd_ = ::open(temporary_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0) {
      // A link, or a file left by another user, is in the way: the
      // temporary file's name is ours to use.
      if ((errno == ELOOP || errno == EACCES) && !clearedTheWay && ::unlink(temporary_.c_str()) == 0) {
        clearedTheWay = true;
        continue;
      }
      error_ = Failed() + SystemError(errno);
      return;
    }
    const Lock lock = WaitForLock(fd_, patience);
    if (lock == Lock::Held && StillNamed(fd_, temporary_)) {
      locked_ = true;
      return;
    }
    // Nobody can hold a lock where there are none, so the file is no one's.
    if (lock == Lock::Unsupported) ::unlink(temporary_.c_str());
    ::close(fd_);
    fd_ = -1;
    if (lock != Lock::Held) break;
  }
  fd_ = CreatePrivateTemporary(target_, temporary_);
  if (fd_ < 0) error_ = Failed() + SystemError(errno);
}

FileReplacement::~FileReplacement() {
  if (fd_ < 0) return;
  if (!committed_) ::unlink(temporary_.c_str());  // while still locked
  ::close(fd_);
}

std::string FileReplacement::Commit(std::string_view bytes) {
  if (!error_.empty()) return error_;
  if (committed_) return Failed() + "it was already replaced";

  struct stat old {};
  const bool replacing = ::stat(target_.c_str(), &old) == 0;
  if (replacing && !S_ISREG(old.st_mode)) return Failed() + "it is not a regular file";
  // Replacing by rename would get past a write-protected file; honour it.
  if (replacing && ::access(target_.c_str(), W_OK) != 0) return Failed() + SystemError(errno);

  // A temporary file left by a killed replacement may hold anything.
  bool ok = ::ftruncate(fd_, 0) == 0 && WriteAll(fd_, bytes);
  // The old file's mode is what counts, whatever the temporary file had.
  if (ok && replacing) ok = ::fchmod(fd_, old.st_mode & 07777) == 0;
  if (ok) ok = ::fsync(fd_) == 0;
  // Renamed while still locked, so that no other replacement can start
  // writing into it meanwhile.
  if (ok) ok = ::rename(temporary_.c_str(), target_.c_str()) == 0;
  if (!ok) {
    const int error = errno;
    return Failed() + SystemError(error);
  }
  committed_ = true;
  FlushDirectory(target_.has_parent_path() ? target_.parent_path() : ".");
  return {};
}

std::string WriteFileSafely(const fs::path& path, std::string_view bytes) {
  FileReplacement replacement(path);
  return replacement.Commit(bytes);
}

std::string MakePrivateDirectories(const fs::path& directory) {
  std::error_code error;
  if (fs::is_directory(directory, error)) return {};
  const fs::path parent = directory.parent_path();
  if (!parent.empty() && parent != directory) {
    const std::string problem = MakePrivateDirectories(parent);
    if (!problem.empty()) return problem;
  }
  if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) {
    return "Could not make the directory " + Quoted(directory) + ": " + SystemError(errno);
  }
  if (!fs::is_directory(directory, error))
    return "Could not make the directory " + Quoted(directory) + ": " + "it is not a directory";
  return {};
}

std::string KeepCopy(const fs::path& path, fs::path& copy) {
  const std::string failed = "Could not keep a copy of " + Quoted(path) + ": ";
  std::error_code error;
  for (int attempt = 0; attempt < 1000; ++attempt) {
    copy = path;
    copy += attempt == 0 ? ".bak" : ".bak." + std::to_string(attempt);
    if (fs::exists(fs::symlink_status(copy, error))) continue;
    std::string problem;
    if (!fs::copy_file(path, copy, fs::copy_options::none, error)) {
      problem = error.message();
    } else {
      const int fd = ::open(copy.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0 || ::fsync(fd) != 0) problem = SystemError(errno);
      if (fd >= 0) ::close(fd);
    }
    if (problem.empty()) return {};
    fs::remove(copy, error);  // a partial copy is no copy
    return failed + problem;
  }
  return failed + "no free name for the copy";
}

}  // namespace scores
