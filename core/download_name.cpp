#include "core/download_name.h"

#include <algorithm>

namespace velatrix {
namespace {

// Far more than any folder holds of one name; a flood of downloads stops here.
constexpr int kMostNumbers = 10000;
// An extension longer than this is part of the name, when the name must be shortened.
constexpr std::size_t kLongestExtension = 16;

// How many bytes at the end of `name` make a character left out of a saved name, or 0: control
// characters (C0, DEL, C1) and the marks that embed, override or isolate a direction of text.
std::size_t LeftOutAtEnd(std::string_view name) {
  const auto fromEnd = [&](std::size_t back) {
    return back <= name.size() ? static_cast<unsigned char>(name[name.size() - back]) : 0x100U;
  };
  if (fromEnd(1) < 0x20 || fromEnd(1) == 0x7F) {
    return 1;
  }
  if ((fromEnd(2) == 0xC2 && fromEnd(1) >= 0x80 && fromEnd(1) <= 0x9F) ||
      (fromEnd(2) == 0xD8 && fromEnd(1) == 0x9C)) {
    return 2;  // U+0080 to U+009F, U+061C
  }
  const bool generalPunctuation = fromEnd(3) == 0xE2 && (fromEnd(2) == 0x80 || fromEnd(2) == 0x81);
  const unsigned last = fromEnd(1);
  if (generalPunctuation &&
      (fromEnd(2) == 0x80 ? last == 0x8E || last == 0x8F || (last >= 0xAA && last <= 0xAE)
                          : last >= 0xA6 && last <= 0xA9)) {
    return 3;  // U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069
  }
  return 0;
}

// The first `length` bytes of `text`, or fewer so as not to end inside a UTF-8 sequence.
std::string_view CutAtCharacter(std::string_view text, std::size_t length) {
  if (length >= text.size()) {
    return text;
  }
  // A character takes four bytes at most; bytes that are no UTF-8 are cut where they stand.
  std::size_t cut = length;
  while (cut > 0 && length - cut < 3 && (static_cast<unsigned char>(text[cut]) & 0xC0U) == 0x80U) {
    --cut;
  }
  return text.substr(0, (static_cast<unsigned char>(text[cut]) & 0xC0U) == 0x80U ? length : cut);
}

std::string Shortened(const std::string& name) {
  if (name.size() <= kLongestDownloadName) {
    return name;
  }
  const std::size_t dot = name.rfind('.');
  const std::size_t extensionLength = dot == std::string::npos ? 0 : name.size() - dot;
  if (dot == std::string::npos || dot == 0 || extensionLength > kLongestExtension) {
    return std::string(CutAtCharacter(name, kLongestDownloadName));
  }
  return std::string(CutAtCharacter(name, kLongestDownloadName - extensionLength))
      .append(name.substr(dot));
}

}  // namespace

std::string SafeDownloadName(std::string_view suggested) {
  const std::size_t slash = suggested.find_last_of("/\\");
  const std::string_view last =
      slash == std::string_view::npos ? suggested : suggested.substr(slash + 1);
  if (last.find('\0') != std::string_view::npos) {
    return "download";
  }
  // Left out as each byte comes, so that what is left out never joins its neighbours into another
  // such character.
  std::string name;
  name.reserve(last.size());
  for (const char c : last) {
    name += c;
    name.resize(name.size() - LeftOutAtEnd(name));
  }
  const std::size_t start = name.find_first_not_of(". ");
  if (start == std::string::npos) {
    return "download";
  }
  return Shortened(name.substr(start));
}

std::string SafePrintName(std::string_view title) {
  constexpr std::string_view kExtension = ".pdf";
  const std::string name = SafeDownloadName(title);
  const bool isPdf = name.size() > kExtension.size() &&
                     std::equal(kExtension.begin(), kExtension.end(),
                                name.end() - kExtension.size(), [](char lower, char c) {
                                  return lower == (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
                                });
  return isPdf ? name : SafeDownloadName(name + std::string(kExtension));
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
