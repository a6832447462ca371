#include "platform/windows/open_file.h"

#include <string_view>

#include "platform/windows/wide_path.h"

namespace velatrix {

UniqueHandle OpenExisting(const std::string& path, DWORD access, DWORD sharing) {
  // Backup semantics let folders be opened as well as files.
  HANDLE handle = CreateFileW(WidePath(path).c_str(), access, sharing, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  return UniqueHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

std::string FinalPath(HANDLE file) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetFinalPathNameByHandleW(
        file, path.data(), static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) {
      return {};
    }
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(length);  // the size it needs, its terminating NUL included
  }
  constexpr std::wstring_view kUncPrefix = L"\\\\?\\UNC\\";
  constexpr std::wstring_view kLocalPrefix = L"\\\\?\\";
  if (path.starts_with(kUncPrefix)) {
    return NarrowPath(L"\\\\" + path.substr(kUncPrefix.size()));
  }
  if (path.starts_with(kLocalPrefix)) {
    return NarrowPath(std::wstring_view(path).substr(kLocalPrefix.size()));
  }
  return NarrowPath(path);
}

}  // namespace velatrix
