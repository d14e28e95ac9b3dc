#pragma once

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

// Replaces `path` with `bytes` so that a crash or a full disk leaves either
// the old file or the new one, never a mix: the bytes go to a temporary
// file beside it, are flushed to disk, and the temporary file is renamed
// over the old one, which keeps its permissions. A symbolic link is
// followed, not replaced. Returns an error message naming the file, or
// empty text on success.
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
