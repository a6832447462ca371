#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velatrix {

// The program's paths are UTF-8 on every system; std::filesystem's narrow ones are not on Windows.
inline std::string Utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

// A u8"" literal as the program holds it.
inline std::string Utf8Text(std::u8string_view text) {
  return {text.begin(), text.end()};
}

inline std::filesystem::path FromUtf8(const std::string& path) {
  return {std::u8string(path.begin(), path.end())};
}

}  // namespace velatrix
