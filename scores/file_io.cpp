#include "scores/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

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

// Creates a new, empty file beside `target` that no one else is using.
int CreateTemporary(const fs::path& target, mode_t mode, fs::path& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = target;
    name += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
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

std::string WriteFileSafely(const fs::path& path, std::string_view bytes) {
  const fs::path target = FollowLink(path);
  const std::string failed = "Could not write " + Quoted(path) + ": ";

  struct stat old {};
  const bool replacing = ::stat(target.c_str(), &old) == 0;
  if (replacing && !S_ISREG(old.st_mode)) return failed + "it is not a regular file";
  // Replacing by rename would get past a write-protected file; honour it.
  if (replacing && ::access(target.c_str(), W_OK) != 0) return failed + SystemError(errno);
  const mode_t mode = replacing ? (old.st_mode & 07777) : 0666;

  fs::path temporary;
  const int fd = CreateTemporary(target, mode, temporary);
  if (fd < 0) return failed + SystemError(errno);

  bool ok = WriteAll(fd, bytes);
  // The umask may have narrowed the mode; the old file's mode is what counts.
  if (ok && replacing) ok = ::fchmod(fd, mode) == 0;
  if (ok) ok = ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    return failed + SystemError(error);
  }
  FlushDirectory(target.has_parent_path() ? target.parent_path() : ".");
  return {};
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
