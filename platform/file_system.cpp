#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <limits>
#include <memory>

namespace velatrix {
namespace {

// Seconds from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kEpochDifference = 11644473600LL;
constexpr std::int64_t kFileTimeUnitsPerSecond = 10'000'000;

bool HiddenName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/', path.size() > 1 ? path.size() - 2 : 0);
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  return start < path.size() && path[start] == '.';
}

FileAttributes FromStat(const struct stat& info, bool link, bool hidden) {
  FileAttributes result;
  result.status = FileAttributes::Status::kFound;
  if (S_ISDIR(info.st_mode)) {
    result.attr |= kAttrFolder;
  } else if (!S_ISREG(info.st_mode)) {
    result.attr |= kAttrSystem;
  }
  if (link) {
    result.attr |= kAttrReparsePoint;
  }
  if (hidden) {
    result.attr |= kAttrHidden;
  }
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    result.attr |= kAttrReadOnly;
  }
  result.size = S_ISDIR(info.st_mode) ? 0 : static_cast<std::int64_t>(info.st_size);
  result.fileTime = FileTimeFromUnix(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
  return result;
}

FileAttributes Failure(int error) {
  FileAttributes result;
  result.status = error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG
                      ? FileAttributes::Status::kNotFound
                      : FileAttributes::Status::kUnreadable;
  return result;
}

// The attributes of `name` inside an open folder (or the working folder): a link counts as
// what it points to, and as nothing when its target is missing.
FileAttributes AttributesAt(int folder, const char* name, bool hidden) {
  struct stat info {};
  if (fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return Failure(errno);
  }
  const bool link = S_ISLNK(info.st_mode);
  if (link && fstatat(folder, name, &info, 0) != 0) {
    return Failure(errno);
  }
  return FromStat(info, link, hidden);
}

}  // namespace

std::int64_t FileTimeFromUnix(std::int64_t seconds, std::int64_t nanoseconds) {
  // Some file systems keep times hundreds of millennia away, beyond what a file time can hold:
  // those show as the first or last time it can.
  constexpr std::int64_t kLatest =
      std::numeric_limits<std::int64_t>::max() / kFileTimeUnitsPerSecond - kEpochDifference - 1;
  constexpr std::int64_t kEarliest =
      std::numeric_limits<std::int64_t>::min() / kFileTimeUnitsPerSecond - kEpochDifference + 1;
  return (std::clamp(seconds, kEarliest, kLatest) + kEpochDifference) * kFileTimeUnitsPerSecond +
         nanoseconds / 100;
}

std::int64_t UnixSecondsFromFileTime(std::int64_t fileTime) {
  return fileTime / kFileTimeUnitsPerSecond - kEpochDifference;
}

FileAttributes ReadAttributes(const std::string& path) {
  return AttributesAt(AT_FDCWD, path.c_str(), HiddenName(path));
}

FolderContents ReadFolder(const std::string& path) {
  FolderContents contents;
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) {
    // Unreadable, yet perhaps reachable: where it really is still counts.
    const int place = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (place >= 0) {
      contents.realPath = DescriptorPath(place);
      ::close(place);
    }
    return contents;
  }
  contents.realPath = DescriptorPath(descriptor);
  const std::unique_ptr<DIR, int (*)(DIR*)> folder(fdopendir(descriptor), closedir);
  if (!folder) {
    ::close(descriptor);
    return contents;
  }
  while (const dirent* entry = readdir(folder.get())) {
    const std::string name = entry->d_name;
    if (name == ".") {
      continue;
    }
    const bool hidden = name.front() == '.';
    FileAttributes attributes = AttributesAt(descriptor, entry->d_name, hidden);
    if (attributes.status == FileAttributes::Status::kNotFound) {
      // A dangling link is still an entry of the folder, as the link itself.
      struct stat info {};
      if (fstatat(descriptor, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
        continue;
      }
      attributes = FromStat(info, true, hidden);
    }
    contents.entries.push_back(FolderEntry{name, attributes});
  }
  return contents;
}

std::string DescriptorPath(int descriptor) {
  const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
  std::string path(PATH_MAX, '\0');
  const ssize_t length = readlink(link.c_str(), path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size() || path.front() != '/') {
    return {};
  }
  path.resize(static_cast<std::size_t>(length));
  return path;
}

std::string RealPath(const std::string& path) {
  const std::unique_ptr<char, void (*)(void*)> real(realpath(path.c_str(), nullptr), std::free);
  return real ? std::string(real.get()) : std::string();
}

bool HasHiddenNameBelow(std::string_view path, std::string_view base) {
  if (!base.empty() && base.back() == '/') {
    base.remove_suffix(1);
  }
  if (path.starts_with(base) && (path.size() == base.size() || path[base.size()] == '/')) {
    path.remove_prefix(base.size());
  }
  for (std::size_t slash = path.find('/'); slash != std::string_view::npos;
       slash = path.find('/', slash + 1)) {
    if (slash + 1 < path.size() && path[slash + 1] == '.') {
      return true;
    }
  }
  return !path.empty() && path.front() == '.';
}

}  // namespace velatrix
