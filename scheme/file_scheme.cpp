#include "scheme/file_scheme.h"

#include <exception>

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
bool DriveHasMedium(const DrivePath& place) {
  const FileAttributes attributes = ReadAttributes(place.driveFolder);
  return attributes.status == FileAttributes::Status::kFound &&
         (attributes.attr & kAttrFolder) != 0;
}

}  // namespace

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

bool TFileScheme::ProcessRequest(const ResourceRequest& request, ResourceCallback& callback) {
  try {
    FPath = ParseLocalUrl(request.url);
    if (const std::size_t query = FPath.find(u'?'); query != std::u16string::npos) {
      FPath.resize(query);
    }
    Answer();
  } catch (const std::exception&) {
    // Nothing may reach the engine's callback: what failed names nothing the page can have.
    AnswerNotFound();
  }
  callback.Continue();
  return true;
}

void TFileScheme::Answer() {
  // Hidden names guard what the user keeps out of sight (keys, repositories, settings): no
  // name on the way may be hidden, neither in the address nor where its links lead.
  const std::optional<DrivePath> place = drives_.Locate(FPath);
  if (!place || place->hiddenName) {
    AnswerNotFound();
    return;
  }
  const FileAttributes attributes = DriveHasMedium(*place)
                                        ? ReadAttributes(place->fileSystemPath)
                                        : FileAttributes{FileAttributes::Status::kUnreadable};
  const bool found = attributes.status == FileAttributes::Status::kFound;
  if (found && (attributes.attr & (kAttrHidden | kAttrSystem | kAttrFolder)) == 0) {
    std::unique_ptr<FileStream> stream = FileStream::Open(place->fileSystemPath);
    // A file that is there but cannot be opened is, to the page, not there.
    if (!stream || LeadsToHiddenName(stream->RealPath(), *place)) {
      AnswerNotFound();
    } else {
      AnswerFile(std::move(stream));
    }
  } else if ((found && (attributes.attr & kAttrFolder) != 0) ||
             attributes.status == FileAttributes::Status::kUnreadable) {
    const FolderContents folder = ReadFolder(place->fileSystemPath);
    if (!folder.realPath.empty() && LeadsToHiddenName(folder.realPath, *place)) {
      AnswerNotFound();
    } else {
      AnswerListing(folder.entries, place->driveRoot);
    }
  } else {
    AnswerNotFound();
  }
}

bool TFileScheme::LeadsToHiddenName(const std::string& realPath, const DrivePath& place) {
  return realPath.empty() || HasHiddenNameBelow(realPath, RealPath(place.driveFolder));
}

void TFileScheme::AnswerFile(std::unique_ptr<ByteStream> file) {
  FStatus = 200;
  FStatusText = u"OK";
  FMimeType = MimeTypeForPath(FPath, ContentTypeForExtension);
  FDataStream = std::move(file);
}

void TFileScheme::AnswerListing(const std::vector<FolderEntry>& entries, bool driveRoot) {
  FStatus = 200;
  FStatusText = u"OK";
  Listing listing = BuildListing(FPath, entries, driveRoot);
  FPath = std::move(listing.path);
  FDataStream = std::make_unique<MemoryStream>(std::move(listing.document));
  FMimeType = u"text/html";
}

void TFileScheme::AnswerNotFound() {
  FStatus = 404;
  FStatusText = u"Not found";
  FDataStream = std::make_unique<MemoryStream>(NotFoundPage(FPath));
  FMimeType = u"text/html";
}

void TFileScheme::GetResponseHeaders(ResourceResponse& response, std::int64_t& responseLength,
                                     std::u16string& /*redirectUrl*/) {
  response.status = FStatus;
  response.statusText = FStatusText;
  response.mimeType = FMimeType;
  responseLength = FDataStream ? FDataStream->Size() : 0;
}

bool TFileScheme::ReadResponse(void* dataOut, int bytesToRead, int& bytesRead,
                               ResourceCallback& callback) {
  bytesRead =
      FDataStream && bytesToRead > 0
          ? static_cast<int>(FDataStream->Read(dataOut, static_cast<std::size_t>(bytesToRead)))
          : 0;
  callback.Continue();
  return true;
}

bool TFileScheme::SeekResponse(std::int64_t position) {
  return FDataStream && FDataStream->Seek(position);
}

}  // namespace velatrix
