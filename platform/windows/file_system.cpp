#include "platform/file_system.h"

#include <windows.h>

#include "platform/path_names.h"
#include "platform/windows/open_file.h"
#include "platform/windows/wide_path.h"

namespace velatrix {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// FILETIME counts 100-nanosecond steps from 1601-01-01 UTC.
std::int64_t SecondsSince1970(FILETIME time) {
  constexpr std::int64_t kStepsPerSecond = 10'000'000;
  constexpr std::int64_t kStepsFrom1601To1970 = 116'444'736'000'000'000;
  const std::int64_t steps =
      static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) |
                                time.dwLowDateTime) -
      kStepsFrom1601To1970;
  // Whole seconds below the time, before 1970 too.
  return steps / kStepsPerSecond - (steps % kStepsPerSecond < 0 ? 1 : 0);
}

// Windows' own marks that keep an entry out of sight.
bool MarkedHidden(DWORD attributes) {
  return (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
}

FileMetadata Found(DWORD attributes, DWORD sizeHigh, DWORD sizeLow, FILETIME written, bool hidden) {
  FileMetadata result;
  result.status = FileMetadata::Status::kFound;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    result.kind = FileKind::kFolder;
  } else if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) {
    result.kind = FileKind::kOther;
  } else {
    result.kind = FileKind::kFile;
  }
  result.hidden = hidden;
  if (result.kind != FileKind::kFolder) {
    result.size = static_cast<std::int64_t>((static_cast<std::uint64_t>(sizeHigh) << 32) | sizeLow);
  }
  result.modified = SecondsSince1970(written);
  return result;
}

FileMetadata Failure(DWORD error) {
  FileMetadata result;
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_DIRECTORY:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: result.status = FileMetadata::Status::kNotFound; break;
    default:
      // Access denied, a drive without a medium, a network that does not answer.
      result.status = FileMetadata::Status::kUnreadable;
  }
  return result;
}

// What a link leads to, as nothing when its target is missing.
FileMetadata Target(const std::string& path, bool hidden) {
  const UniqueHandle target = OpenExisting(path, FILE_READ_ATTRIBUTES, kShareAll);
  BY_HANDLE_FILE_INFORMATION info{};
  if (!target || !GetFileInformationByHandle(target.get(), &info)) {
    return Failure(GetLastError());
  }
  return Found(info.dwFileAttributes, info.nFileSizeHigh, info.nFileSizeLow, info.ftLastWriteTime,
               hidden);
}

}  // namespace

FileMetadata ReadMetadata(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(WidePath(path).c_str(), GetFileExInfoStandard, &data)) {
    return Failure(GetLastError());
  }
  const bool hidden = LastNameBeginsWithDot(path) || MarkedHidden(data.dwFileAttributes);
  if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    return Target(path, hidden);
  }
  return Found(data.dwFileAttributes, data.nFileSizeHigh, data.nFileSizeLow, data.ftLastWriteTime,
               hidden);
}

FolderContents ReadFolder(const std::string& path) {
  FolderContents contents;
  // Held without sharing deletion: while it is read, the folder cannot be moved or replaced,
  // and its entries are searched for where it really is.
  const UniqueHandle folder =
      OpenExisting(path, FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE);
  if (!folder) {
    // Unreadable, yet perhaps reachable: where it really is still counts.
    if (const UniqueHandle place = OpenExisting(path, 0, kShareAll)) {
      contents.realPath = FinalPath(place.get());
    }
    return contents;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(folder.get(), &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    return contents;
  }
  contents.realPath = FinalPath(folder.get());
  if (contents.realPath.empty()) {
    return contents;
  }
  std::string prefix = contents.realPath;
  if (!IsPathSeparator(prefix.back())) {
    prefix += PathSeparator();
  }
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileExW(WidePath(prefix + "*").c_str(), FindExInfoBasic, &found,
                                         FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (search == INVALID_HANDLE_VALUE) {
    return contents;
  }
  do {
    const std::string name = NarrowPath(found.cFileName);
    if (name == "." || name.empty()) {
      continue;
    }
    const bool hidden = name.front() == '.' || MarkedHidden(found.dwFileAttributes);
    FileMetadata metadata = Found(found.dwFileAttributes, found.nFileSizeHigh, found.nFileSizeLow,
                                  found.ftLastWriteTime, hidden);
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
      // A link counts as what it leads to; a dangling one is still an entry, as itself.
      const FileMetadata target = Target(prefix + name, hidden);
      if (target.status == FileMetadata::Status::kFound) {
        metadata = target;
      } else {
        metadata.kind = FileKind::kOther;
      }
    }
    contents.entries.push_back(FolderEntry{name, metadata});
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return contents;
}

std::string RealPath(const std::string& path) {
  const UniqueHandle file = OpenExisting(path, 0, kShareAll);
  return file ? FinalPath(file.get()) : std::string();
}

}  // namespace velatrix
