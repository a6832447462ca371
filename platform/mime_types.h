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
  // The built-in table alone.
  static ContentTypes WebEssentials();

  // The type of an extension such as ".html", compared without case; nothing when unlisted.
  [[nodiscard]] std::optional<std::string> ForExtension(std::string_view extension) const;

 private:
  // What the table does not list yet of the built-in one.
  void AddWebEssentials();

  std::unordered_map<std::string, std::string> types_;  // lower-case extension without dot
};

// The type the system gives an extension such as ".html", else the built-in table's. The system's
// table is /etc/mime.types on POSIX, read once on first use; on Windows each extension's
// "Content Type" in the registry, read each time. An extension that could name anything but
// its own entry there (a separator in it, a NUL) has none.
std::optional<std::string> ContentTypeForExtension(std::string_view extension);

}  // namespace velatrix
