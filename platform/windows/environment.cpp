#include "platform/environment.h"

#include <windows.h>

#include <string_view>

#include "platform/windows/wide_path.h"

namespace velatrix {

std::optional<std::string> EnvironmentVariable(const char* name) {
  // The narrow environment is in the ANSI code page, which cannot hold every folder name.
  const std::wstring wideName = WidePath(name);
  std::wstring value(64, L'\0');
  for (;;) {
    SetLastError(ERROR_SUCCESS);
    const DWORD length =
        GetEnvironmentVariableW(wideName.c_str(), value.data(), static_cast<DWORD>(value.size()));
    if (length == 0) {
      // Set but empty, or not set at all.
      if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) {
        return std::nullopt;
      }
      return std::string();
    }
    if (length < value.size()) {
      return NarrowPath(std::wstring_view(value.data(), length));
    }
    // Too small: the length asked for counts the terminating zero.
    value.resize(length);
  }
}

}  // namespace velatrix
