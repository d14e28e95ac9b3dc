#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace scores {

// A path as messages name it: in double quotes.
std::string Quoted(const std::filesystem::path& path);

enum class FileState { Missing, Read, TooLarge, Unreadable };

struct FileBytes {
  FileState State = FileState::Missing;
  std::string Bytes;    // the whole file when State is Read
  std::string Problem;  // why it could not be read, when Unreadable
};

// Reads a regular file of at most `limit` bytes. Never blocks on a FIFO or
// device and never reads more than `limit` + 1 bytes, so a huge file costs
// no time.
FileBytes ReadSmallFile(const std::filesystem::path& path, std::size_t limit);

// One replacement of a file as a whole, so that a crash, a kill or a full
// disk leaves either the old file or the new one, never a mix; and one at a
// time: while it lasts, every other replacement of the same file, by this
// process or another, waits. So the caller can read the file, change it and
// write it back without losing what another process wrote meanwhile.
//
// The new bytes go to "<file>.tmp" beside the file, are flushed to disk and
// renamed over the old file, which keeps its permissions; a symbolic link
// is followed, not replaced. The temporary file also carries the lock (an
// advisory flock), so nothing else is left beside the file, and a
// replacement that was killed leaves only that file, which the next one
// takes over. Where the file system has no locks, or the lock is held past
// `patience` (a stuck process), the replacement goes ahead unlocked through
// a temporary file of its own: still whole, no longer one at a time.
class FileReplacement {
 public:
  static constexpr std::chrono::milliseconds kPatience{5000};

  explicit FileReplacement(const std::filesystem::path& path, std::chrono::milliseconds patience = kPatience);
  // A replacement not committed leaves the file as it was and removes its
  // temporary file; the lock is let go.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Why no replacement can be made (naming the file), or empty text.
  const std::string& Error() const { return error_; }
  // Whether other replacements wait for this one.
  bool Locked() const { return locked_; }

  // Puts `bytes` in place of the file. Returns an error message naming the
  // file, or empty text on success. At most once.
  std::string Commit(std::string_view bytes);

 private:
  void Open(std::chrono::milliseconds patience);
  std::string Failed() const;

  std::filesystem::path path_;       // as the caller named it
  std::filesystem::path target_;     // the file itself, links followed
  std::filesystem::path temporary_;  // where the new bytes go
  int fd_ = -1;
  bool locked_ = false;
  bool committed_ = false;
  std::string error_;
};

// A FileReplacement of `path` with `bytes`. Returns an error message naming
// the file, or empty text on success.
std::string WriteFileSafely(const std::filesystem::path& path, std::string_view bytes);

// Makes `directory` and any missing directories above it, each with mode
// 0700 (narrowed by the umask): they hold one user's files. Returns an
// error message naming the directory, or empty text when it exists.
std::string MakePrivateDirectories(const std::filesystem::path& directory);

// Copies `path` to the first free name of `path`.bak, `path`.bak.1, ...
// and flushes the copy to disk. Returns an error message naming the file,
// or empty text on success with the copy's name in `copy`.
std::string KeepCopy(const std::filesystem::path& path, std::filesystem::path& copy);

}  // namespace scores
