#include "scheme/local_file_response.h"

#include <vector>

#include "core/text.h"
#include "platform/file_system.h"
#include "platform/mime_types.h"
#include "scheme/listing.h"
#include "scheme/local_url.h"

namespace velatrix {
namespace {

constexpr char kNotFoundHead[] =
    "<html><head><meta http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\"/></head>"
    "<body><h1>";
constexpr char kNotFoundTail[] = "</h1><h2>not found</h2></body></html>";

// The extension of the last name of a path, dot included; empty when it has none.
std::u16string_view Extension(std::u16string_view path) {
  const std::size_t dot = path.find_last_of(u".\\:");
  return dot == std::u16string_view::npos || path[dot] != u'.' ? std::u16string_view()
                                                               : path.substr(dot);
}

// A drive whose folder is missing or unreadable is a drive without a medium.
bool HasMedium(const FileMetadata& drive) {
  return drive.status == FileMetadata::Status::kFound && drive.kind == FileKind::kFolder;
}

// Whether a real path, below the real folder of its drive, passes a hidden name.
bool LeadsToHiddenName(const std::string& realPath, const DrivePath& place) {
  return realPath.empty() || HasHiddenNameBelow(realPath, RealPath(place.driveFolder));
}

LocalFileResponse Found(std::u16string mimeType, std::unique_ptr<ByteStream> body) {
  return {kOkStatus, u"OK", std::move(mimeType), std::move(body)};
}

LocalFileResponse NotFound(std::u16string_view path) {
  return {kNotFoundStatus, u"Not found", u"text/html",
          std::make_unique<MemoryStream>(NotFoundPage(path))};
}

LocalFileResponse ServeListing(const DrivePath& place, const std::vector<FolderEntry>& entries) {
  Listing listing = BuildListing(place.windowsPath, entries, place.driveRoot);
  return Found(u"text/html", std::make_unique<MemoryStream>(std::move(listing.document)));
}

LocalFileResponse ServePath(const DrivePath& place) {
  // Hidden names guard what the user keeps out of sight (keys, repositories, settings): no
  // name on the way may be hidden, neither in the address nor where its links lead.
  if (place.hiddenName) {
    return NotFound(place.windowsPath);
  }
  const FileMetadata drive = ReadMetadata(place.driveFolder);
  // Of the system's own drives, a letter with no drive behind it is a drive that does not exist.
  if (place.systemDrive && drive.status == FileMetadata::Status::kNotFound) {
    return NotFound(place.windowsPath);
  }
  const FileMetadata metadata = HasMedium(drive) ? ReadMetadata(place.fileSystemPath)
                                                 : FileMetadata{FileMetadata::Status::kUnreadable};
  const bool found = metadata.status == FileMetadata::Status::kFound;
  if (found && metadata.kind == FileKind::kFile && !metadata.hidden) {
    std::unique_ptr<FileStream> stream = FileStream::Open(place.fileSystemPath);
    // A file that is there but cannot be opened is, to the page, not there.
    if (!stream || LeadsToHiddenName(stream->RealPath(), place)) {
      return NotFound(place.windowsPath);
    }
    return Found(MimeTypeForPath(place.windowsPath, ContentTypeForExtension), std::move(stream));
  }
  if ((found && metadata.kind == FileKind::kFolder) ||
      metadata.status == FileMetadata::Status::kUnreadable) {
    const FolderContents folder = ReadFolder(place.fileSystemPath);
    if (!folder.realPath.empty() && LeadsToHiddenName(folder.realPath, place)) {
      return NotFound(place.windowsPath);
    }
    return ServeListing(place, folder.entries);
  }
  return NotFound(place.windowsPath);
}

// The Windows-form path a URL names, its query left out; empty when it names none.
std::u16string PathOfUrl(std::u16string_view url) {
  std::u16string path = ParseLocalUrl(url).ValueOr(u"");
  if (const std::size_t query = path.find(u'?'); query != std::u16string::npos) {
    path.resize(query);
  }
  return path;
}

}  // namespace

LocalFileResponse ServeLocalUrl(std::u16string_view url, const DriveMap& drives) {
  const std::u16string path = PathOfUrl(url);
  const std::optional<DrivePath> place = drives.Locate(path);
  return place ? ServePath(*place) : NotFound(path);
}

LocalFileResponse NotFoundAt(std::u16string_view url) {
  return NotFound(PathOfUrl(url));
}

std::u16string MimeTypeForPath(std::u16string_view path, const ContentTypeLookup& lookup) {
  const std::u16string_view extension = Extension(path);
  if (const std::optional<std::string> type = lookup(ToUtf8(extension))) {
    if (!type->empty()) {
      return FromUtf8(*type);
    }
  } else {
    if (AsciiLower(extension) == u".pdf") {
      return u"application/pdf";
    }
  }
  return u"application/octet-stream";
}

std::string NotFoundPage(std::u16string_view path) {
  std::u16string escaped;
  for (const char16_t c : path) {
    switch (c) {
      case u'&': escaped += u"&amp;"; break;
      case u'<': escaped += u"&lt;"; break;
      case u'>': escaped += u"&gt;"; break;
      case u'"': escaped += u"&quot;"; break;
      default: escaped += c;
    }
  }
  return kNotFoundHead + ToUtf8(escaped) + kNotFoundTail;
}

}  // namespace velatrix
