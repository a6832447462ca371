#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velatrix {

// The name a download is saved under, from the name the page or the server suggests: only its
// last part, without leading dots or spaces (no hidden files, no climbing out of the folder);
// "download" when nothing is left.
std::string SafeDownloadName(std::string_view suggested);

// The first of "name.ext", "name (1).ext", "name (2).ext", ... that is not `taken`; nothing when
// every one up to a limit is. A name that begins with a dot keeps it: ".ext" is no extension.
std::optional<std::string> UniqueDownloadName(const std::string& name,
                                              const std::function<bool(const std::string&)>& taken);

}  // namespace velatrix
