#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>

namespace velatrix {

struct HandleCloser {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
// An open file or folder, closed with it; null when it could not be opened.
using UniqueHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

// Opens what a path leads to, links followed, folders too; `access` 0 only asks for its metadata.
UniqueHandle OpenExisting(const std::string& path, DWORD access, DWORD sharing);

// Where an open file or folder really is, links resolved, as a plain path ("C:\a", "\\server\s");
// empty when unknown.
std::string FinalPath(HANDLE file);

}  // namespace velatrix
