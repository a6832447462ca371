#include "platform/file_system.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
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

}  // namespace

std::int64_t FileTimeFromUnix(std::int64_t seconds, std::int64_t nanoseconds) {
  return (seconds + kEpochDifference) * kFileTimeUnitsPerSecond + nanoseconds / 100;
}

std::int64_t UnixSecondsFromFileTime(std::int64_t fileTime) {
  return fileTime / kFileTimeUnitsPerSecond - kEpochDifference;
}

FileAttributes ReadAttributes(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) {
    return Failure(errno);
  }
  const bool link = S_ISLNK(info.st_mode);
  if (link && stat(path.c_str(), &info) != 0) {
    // A link whose target is missing names nothing.
    return Failure(errno);
  }
  return FromStat(info, link, HiddenName(path));
}

std::vector<FolderEntry> ListFolder(const std::string& path) {
  std::vector<FolderEntry> entries;
  const std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(path.c_str()), closedir);
  if (!folder) {
    return entries;
  }
  const std::string prefix = path.empty() || path.back() == '/' ? path : path + '/';
  while (const dirent* entry = readdir(folder.get())) {
    const std::string name = entry->d_name;
    if (name == ".") {
      continue;
    }
    FileAttributes attributes = ReadAttributes(prefix + name);
    if (attributes.status == FileAttributes::Status::kNotFound) {
      // A dangling link is still an entry of the folder, as the link itself.
      struct stat info {};
      if (lstat((prefix + name).c_str(), &info) != 0) {
        continue;
      }
      attributes = FromStat(info, true, name.front() == '.');
    }
    entries.push_back(FolderEntry{name, attributes});
  }
  return entries;
}

}  // namespace velatrix
