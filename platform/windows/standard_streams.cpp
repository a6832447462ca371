#include "platform/standard_streams.h"

#include <windows.h>

#include <algorithm>
#include <array>

namespace velatrix {
namespace {

bool OpenIfClosed(DWORD stream) {
  const HANDLE handle = GetStdHandle(stream);
  if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
    return true;
  }
  const HANDLE null =
      CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, 0, nullptr);
  if (null == INVALID_HANDLE_VALUE) {
    return false;
  }
  if (SetStdHandle(stream, null) == 0) {
    CloseHandle(null);
    return false;
  }
  return true;
}

}  // namespace

bool FillClosedStandardStreams() {
  // A program without a console starts with none of the three.
  return std::ranges::all_of(std::array{STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE},
                             OpenIfClosed);
}

}  // namespace velatrix
