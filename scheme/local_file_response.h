#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/byte_stream.h"
#include "platform/drive_map.h"

namespace velatrix {

inline constexpr int kOkStatus = 200;
inline constexpr int kNotFoundStatus = 404;

// What a local1 request gets back: a file's bytes, a folder listing, or a not-found page.
struct LocalFileResponse {
  int status = 0;
  std::u16string statusText;
  std::u16string mimeType;
  std::unique_ptr<ByteStream> body;  // never null; a file is read from disk as it is asked for
};

// Answers a local1 URL from the drives' folders; whatever fails on the way is not found.
LocalFileResponse ServeLocalUrl(std::u16string_view url, const DriveMap& drives);

// What a missing file at a local1 URL gets, without a look at the drives: for a request that may
// not learn whether anything is there.
LocalFileResponse NotFoundAt(std::u16string_view url);

// Looks an extension (".png") up in the system's table of MIME types; nothing when absent.
using ContentTypeLookup = std::function<std::optional<std::string>(std::string_view extension)>;

// The MIME type of a file at a Windows-form path: the table's type for its extension, else
// application/pdf for an unlisted ".pdf", else application/octet-stream.
std::u16string MimeTypeForPath(std::u16string_view path, const ContentTypeLookup& lookup);

// The not-found page for a path, in UTF-8, the path written with HTML character references.
std::string NotFoundPage(std::u16string_view path);

}  // namespace velatrix
