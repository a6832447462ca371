#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace velatrix {

// A table from file extensions to MIME types, read from a file in the format of
// /etc/mime.types. The types every web page needs are always there: where the file is missing
// or does not list them, a built-in table gives them, so that a page is never taken for a
// download.
class ContentTypes {
 public:
  static ContentTypes Load(const std::string& path);

  // The type of an extension such as ".html", compared without case; nothing when unlisted.
  [[nodiscard]] std::optional<std::string> ForExtension(std::string_view extension) const;

 private:
  std::unordered_map<std::string, std::string> types_;  // lower-case extension without dot
};

// The system's table, /etc/mime.types, read once on first use.
std::optional<std::string> ContentTypeForExtension(std::string_view extension);

}  // namespace velatrix
