#include "platform/app_paths.h"

#include <windows.h>
// After windows.h, which they need.
#include <knownfolders.h>
#include <shlobj.h>

#include <string_view>

#include "platform/windows/wide_path.h"

namespace velatrix {
namespace {

// What keeps `path` from being a folder of the user's own. Its access list is not read: the
// folders this program makes are in the user's profile or on a drive's root, and take the access
// their parent passes on.
OwnFolder OwnFolderAt(const std::string& path) {
  const std::wstring wide = WidePath(path);
  // A link, dangling or not, makes this fail: nothing is made where it points.
  if (CreateDirectoryW(wide.c_str(), nullptr) == 0 && GetLastError() != ERROR_ALREADY_EXISTS) {
    return {.path = {}, .problem = "cannot make " + path, .occupied = false};
  }
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    return {.path = {}, .problem = "cannot read " + path, .occupied = false};
  }
  // Junctions and symbolic links alike.
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    return {.path = {}, .problem = path + " is a link", .occupied = true};
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    return {.path = {}, .problem = path + " is not a folder", .occupied = true};
  }
  return {.path = path, .problem = {}};
}

bool IsSeparator(wchar_t c) {
  return c == L'\\' || c == L'/';
}

}  // namespace

void ForgetRelativeBaseFolders() {
  // The system names the user's folders; no variable of the environment stands for them.
}

std::string ApplicationDataFolder() {
  PWSTR folder = nullptr;
  std::string path;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder))) {
    std::wstring_view wide(folder);
    while (wide.size() > 1 && IsSeparator(wide.back())) {
      wide.remove_suffix(1);
    }
    path = NarrowPath(wide);
  }
  // Freed also when the call failed.
  CoTaskMemFree(folder);
  return path;
}

std::string OwnFolderProblem(const std::string& path, OthersMayNot /*othersMayNot*/) {
  return OwnFolderAt(path).problem;
}

OwnFolder OwnFolderThroughLink(const std::string& path, OthersMayNot /*othersMayNot*/) {
  return OwnFolderAt(path);
}

void KeepToUser(const std::string& /*path*/) {}

std::string ExecutableFileName() {
  // MAX_PATH first; a longer path fills the buffer, which then grows.
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) {
      return {};
    }
    if (length < name.size()) {
      name.resize(length);
      break;
    }
    if (name.size() >= 32768) {
      return {};
    }
    name.resize(name.size() * 2);
  }
  const std::size_t separator = name.find_last_of(L"\\/");
  return NarrowPath(separator == std::wstring::npos
                        ? std::wstring_view(name)
                        : std::wstring_view(name).substr(separator + 1));
}

bool EnsureFolder(const std::string& path) {
  if (path.empty()) {
    return false;
  }
  const std::wstring wide = WidePath(path);
  // Each parent in turn; those that exist, and a drive's or share's name, simply fail.
  for (std::size_t i = 1; i < wide.size(); ++i) {
    if (IsSeparator(wide[i]) && !IsSeparator(wide[i - 1])) {
      CreateDirectoryW(wide.substr(0, i).c_str(), nullptr);
    }
  }
  CreateDirectoryW(wide.c_str(), nullptr);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace velatrix
