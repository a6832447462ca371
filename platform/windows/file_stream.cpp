#include "platform/byte_stream.h"

#include <windows.h>

#include <algorithm>

#include "platform/windows/open_file.h"

namespace velatrix {
namespace {

HANDLE HandleOf(std::intptr_t file) {
  return reinterpret_cast<HANDLE>(file);  // NOLINT(performance-no-int-to-ptr): it was a HANDLE
}

}  // namespace

std::unique_ptr<FileStream> FileStream::Open(const std::string& path) {
  // Others may read and write the file meanwhile, but not delete or move it.
  UniqueHandle file = OpenExisting(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
  if (!file || GetFileType(file.get()) != FILE_TYPE_DISK) {
    return nullptr;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  LARGE_INTEGER size{};
  if (!GetFileInformationByHandle(file.get(), &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
      !GetFileSizeEx(file.get(), &size)) {
    return nullptr;
  }
  std::string realPath = FinalPath(file.get());
  return std::unique_ptr<FileStream>(new FileStream(reinterpret_cast<std::intptr_t>(file.release()),
                                                    size.QuadPart, std::move(realPath)));
}

FileStream::~FileStream() {
  CloseHandle(HandleOf(file_));
}

std::size_t FileStream::ReadAt(std::int64_t position, void* out, std::size_t count) const {
  // The offset goes with each read, so that reads never share a file position.
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(position));
  at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(position) >> 32);
  DWORD got = 0;
  const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(count, 1U << 30));
  if (!ReadFile(HandleOf(file_), out, asked, &got, &at)) {
    return 0;
  }
  return got;
}

}  // namespace velatrix
