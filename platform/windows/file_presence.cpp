#include "platform/file_presence.h"

#include <windows.h>

#include "platform/windows/wide_path.h"

namespace velatrix {

// The attributes of a link are its own: a link counts, wherever it leads.
bool SomethingIsAt(const std::string& path) {
  return GetFileAttributesW(WidePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void RemoveRegularFile(const std::string& path) {
  const std::wstring widePath = WidePath(path);
  const DWORD attributes = GetFileAttributesW(widePath.c_str());
  constexpr DWORD kNotRegular =
      FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & kNotRegular) == 0) {
    DeleteFileW(widePath.c_str());
  }
}

}  // namespace velatrix
