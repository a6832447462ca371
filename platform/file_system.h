#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velatrix {

// Attribute bits, as Windows gives them.
inline constexpr std::uint32_t kAttrReadOnly = 0x01;
inline constexpr std::uint32_t kAttrHidden = 0x02;
inline constexpr std::uint32_t kAttrSystem = 0x04;
inline constexpr std::uint32_t kAttrFolder = 0x10;
inline constexpr std::uint32_t kAttrReparsePoint = 0x400;

struct FileAttributes {
  enum class Status {
    kFound,
    kNotFound,    // no such entry, a file where a folder was expected, a name too long, a NUL
    kUnreadable,  // anything else: no permission, a drive's folder that is not there
  };
  Status status = Status::kNotFound;
  std::uint32_t attr = 0;
  std::int64_t size = 0;
  std::int64_t fileTime = 0;  // 100-nanosecond units since 1601-01-01 UTC
};

// The attributes of the entry at a file-system path: a link counts as what it points to, with
// the reparse-point bit, and as nothing when its target is missing. `name` decides "hidden".
FileAttributes ReadAttributes(const std::string& path);

struct FolderEntry {
  std::string name;
  FileAttributes attributes;
};

// Every entry of a folder but ".", in the folder's own order; nothing when it cannot be read.
std::vector<FolderEntry> ListFolder(const std::string& path);

// Seconds and nanoseconds since 1970 as a file time, and back to whole seconds.
std::int64_t FileTimeFromUnix(std::int64_t seconds, std::int64_t nanoseconds);
std::int64_t UnixSecondsFromFileTime(std::int64_t fileTime);

}  // namespace velatrix
