#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velatrix {

// The longest name a download is saved under, in bytes: with a number and the engine's suffix for
// a file still being written, it stays within the 255 bytes a Linux file system takes.
inline constexpr std::size_t kLongestDownloadName = 200;

// The name a download is saved under, from the name the page or the server suggests (UTF-8): only
// its last part, without leading dots or spaces (no hidden files, no climbing out of the folder),
// without control characters or the invisible marks that turn the direction of text (which could
// disguise an extension), and shortened to kLongestDownloadName bytes, keeping the extension;
// "download" when nothing is left.
std::string SafeDownloadName(std::string_view suggested);

// The name a page is printed into as a PDF file, from its title (UTF-8): the title made safe as a
// download's name, with ".pdf" after it unless it already ends so.
std::string SafePrintName(std::string_view title);

// The first of "name.ext", "name (1).ext", "name (2).ext", ... that is not `taken`; nothing when
// every one up to a limit is. A name that begins with a dot keeps it: ".ext" is no extension.
std::optional<std::string> UniqueDownloadName(const std::string& name,
                                              const std::function<bool(const std::string&)>& taken);

}  // namespace velatrix
