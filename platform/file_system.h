#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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

// A folder as read through one descriptor: the place it really is, links resolved, and its
// entries, so that a link swapped in meanwhile cannot show another folder's names.
struct FolderContents {
  std::string realPath;              // empty when the folder cannot be reached
  std::vector<FolderEntry> entries;  // every entry but ".", in the folder's own order
};

// Nothing is listed when the folder cannot be read; its real path is known all the same when
// it can be reached.
FolderContents ReadFolder(const std::string& path);

// The path of the file an open descriptor holds, links resolved; empty when unknown.
std::string DescriptorPath(int descriptor);

// The path with its links resolved; empty when it names nothing.
std::string RealPath(const std::string& path);

// Whether a name of an absolute path begins with "."; of a path inside `base` (a folder's real
// path), only the names below it count.
bool HasHiddenNameBelow(std::string_view path, std::string_view base);

// Seconds and nanoseconds since 1970 as a file time, and back to whole seconds.
std::int64_t FileTimeFromUnix(std::int64_t seconds, std::int64_t nanoseconds);
std::int64_t UnixSecondsFromFileTime(std::int64_t fileTime);

}  // namespace velatrix
