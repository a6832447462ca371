#pragma once

#include <cstdint>

namespace velatrix {

// What the system hands out for an open file, pipe or socket: a descriptor on POSIX, a HANDLE on
// Windows. Qt's qintptr socket descriptors are of this kind.
using SystemHandle = std::intptr_t;

// No handle at all (-1 is never a valid descriptor, and INVALID_HANDLE_VALUE on Windows).
inline constexpr SystemHandle kNoSystemHandle = -1;

}  // namespace velatrix
