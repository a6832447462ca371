#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velatrix {

// The MIME type the system's table (/etc/mime.types) gives an extension such as ".html",
// compared without case; nothing when the table does not list the extension.
std::optional<std::string> ContentTypeForExtension(std::string_view extension);

}  // namespace velatrix
