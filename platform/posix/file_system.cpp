/*
 * Reads what the file system says about single paths and whole folders. ReadMetadata and
 * ReadFolder share MetadataAt, which follows links and turns stat results or errors into
 * FileMetadata. ReadFolder stats each entry relative to the open folder, so the listing stays with
 * that folder even if its path is renamed meanwhile.
 */
#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "platform/path_names.h"
#include "platform/posix/descriptor_path.h"

namespace velatrix {
namespace {

FileKind KindOf(mode_t mode) {
  if (S_ISDIR(mode)) {
    return FileKind::kFolder;
  }
  return S_ISREG(mode) ? FileKind::kFile : FileKind::kOther;
}

FileMetadata FromStat(const struct stat& info, bool hidden) {
  FileMetadata result;
  result.status = FileMetadata::Status::kFound;
  result.kind = KindOf(info.st_mode);
  result.hidden = hidden;
  // A folder's st_size is the space of its own records, not of what it holds, so it shows as 0.
  result.size = result.kind == FileKind::kFolder ? 0 : static_cast<std::int64_t>(info.st_size);
  result.modified = info.st_mtim.tv_sec;
  return result;
}

FileMetadata Failure(int error) {
  FileMetadata result;
  // These errors mean that no such name can exist, for example "a/b" where "a" is a file
  // (ENOTDIR). Others, such as a refused permission, leave open whether something is there.
  result.status = error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG
                      ? FileMetadata::Status::kNotFound
                      : FileMetadata::Status::kUnreadable;
  return result;
}

// What `name` inside an open folder (or the working folder) is: a link counts as what it points
// to, and as nothing when its target is missing.
FileMetadata MetadataAt(int folder, const char* name, bool hidden) {
  struct stat info {};
  if (fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return Failure(errno);
  }
  // Only a link needs the second call, which overwrites `info` with its target. If that fails, the
  // target's error is the result.
  if (S_ISLNK(info.st_mode) && fstatat(folder, name, &info, 0) != 0) {
    return Failure(errno);
  }
  return FromStat(info, hidden);
}

}  // namespace

FileMetadata ReadMetadata(const std::string& path) {
  return MetadataAt(AT_FDCWD, path.c_str(), LastNameBeginsWithDot(path));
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
  // From here the folder stream owns the descriptor, and closedir closes both. When fdopendir
  // fails, no deleter runs, so the descriptor is closed by hand.
  const std::unique_ptr<DIR, int (*)(DIR*)> folder(fdopendir(descriptor), closedir);
  if (!folder) {
    ::close(descriptor);
    return contents;
  }
  while (const dirent* entry = readdir(folder.get())) {
    const std::string name = entry->d_name;
    // ".." stays in the listing, marked hidden because of its leading dot.
    if (name == ".") {
      continue;
    }
    const bool hidden = name.front() == '.';
    FileMetadata metadata = MetadataAt(descriptor, entry->d_name, hidden);
    if (metadata.status == FileMetadata::Status::kNotFound) {
      // A dangling link is still an entry of the folder, as the link itself.
      struct stat info {};
      // An entry deleted since readdir returned it fails here too and is left out.
      if (fstatat(descriptor, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
        continue;
      }
      metadata = FromStat(info, hidden);
    }
    contents.entries.push_back(FolderEntry{name, metadata});
  }
  return contents;
}

std::string RealPath(const std::string& path) {
  // realpath allocates its result with malloc, hence std::free; a path that cannot be resolved
  // gives an empty string.
  const std::unique_ptr<char, void (*)(void*)> real(realpath(path.c_str(), nullptr), std::free);
  return real ? std::string(real.get()) : std::string();
}

}  // namespace velatrix
