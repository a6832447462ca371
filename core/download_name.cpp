#include "core/download_name.h"

namespace velatrix {
namespace {

// Far more than any folder holds of one name; a flood of downloads stops here.
constexpr int kMostNumbers = 10000;

}  // namespace

std::string SafeDownloadName(std::string_view suggested) {
  const std::size_t slash = suggested.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? suggested : suggested.substr(slash + 1);
  const std::size_t start = name.find_first_not_of(". ");
  name = start == std::string_view::npos ? std::string_view() : name.substr(start);
  if (name.find('\0') != std::string_view::npos || name.empty()) {
    return "download";
  }
  return std::string(name);
}

std::optional<std::string> UniqueDownloadName(
    const std::string& name, const std::function<bool(const std::string&)>& taken) {
  if (!taken(name)) {
    return name;
  }
  const std::size_t dot = name.rfind('.');
  const bool hasExtension = dot != std::string::npos && dot > 0;
  const std::string stem = hasExtension ? name.substr(0, dot) : name;
  const std::string extension = hasExtension ? name.substr(dot) : std::string();
  for (int number = 1; number <= kMostNumbers; ++number) {
    std::string candidate = stem;
    candidate.append(" (").append(std::to_string(number)).append(")").append(extension);
    if (!taken(candidate)) {
      return candidate;
    }
  }
  return std::nullopt;
}

}  // namespace velatrix
