#pragma once

#include <string>
#include <string_view>

namespace velatrix {

// Paths are UTF-8 in the program on every system (see FromFileName in core/text.h); the Win32
// calls take them as UTF-16.
std::wstring WidePath(std::string_view path);
std::string NarrowPath(std::wstring_view path);

}  // namespace velatrix
