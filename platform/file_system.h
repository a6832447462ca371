#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velatrix {

// What an entry is, as far as serving and listing tell entries apart.
enum class FileKind {
  kFile,    // a regular file
  kFolder,  // a directory
  kOther,   // a device, pipe or socket, or a dangling link listed as itself: never served
};

struct FileMetadata {
  enum class Status {
    kFound,
    kNotFound,    // no such entry, a file where a folder was expected, a name too long, a NUL
    kUnreadable,  // anything else: no permission, a drive's folder that is not there
  };
  Status status = Status::kNotFound;
  FileKind kind = FileKind::kOther;
  bool hidden = false;        // the name begins with "." (on Windows also: marked hidden or system)
  std::int64_t size = 0;      // in bytes; 0 for a folder
  std::int64_t modified = 0;  // the last write, in whole seconds since 1970-01-01 UTC
};

// What stands at a file-system path: a link counts as what it points to, and as nothing when
// its target is missing. The last name decides "hidden".
FileMetadata ReadMetadata(const std::string& path);

struct FolderEntry {
  std::string name;
  FileMetadata metadata;
};

// A folder as read through one opening of it: the place it really is, links resolved, and its
// entries, so that a link swapped in meanwhile cannot show another folder's names.
struct FolderContents {
  std::string realPath;              // empty when the folder cannot be reached
  std::vector<FolderEntry> entries;  // every entry but ".", in the folder's own order
};

// Nothing is listed when the folder cannot be read; its real path is known all the same when
// it can be reached.
FolderContents ReadFolder(const std::string& path);

// The path with its links resolved; empty when it names nothing.
std::string RealPath(const std::string& path);

// Whether a name of an absolute path begins with "."; of a path inside `base` (a folder's real
// path), only the names below it count. Names are separated as the system separates them.
bool HasHiddenNameBelow(std::string_view path, std::string_view base);

}  // namespace velatrix
