#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_stream.h"
#include "platform/drive_map.h"
#include "platform/file_system.h"
#include "scheme/resource_handler.h"

namespace velatrix {

// Answers a request of the local1 scheme: a file's bytes, a folder listing, or a not-found page.
class TFileScheme final : public ResourceHandler {
 public:
  explicit TFileScheme(DriveMap drives) : drives_(std::move(drives)) {}

  bool ProcessRequest(const ResourceRequest& request, ResourceCallback& callback) override;
  void GetResponseHeaders(ResourceResponse& response, std::int64_t& responseLength,
                          std::u16string& redirectUrl) override;
  bool ReadResponse(void* dataOut, int bytesToRead, int& bytesRead,
                    ResourceCallback& callback) override;
  bool SeekResponse(std::int64_t position) override;

 private:
  void Answer();
  // Whether a real path, below the real folder of the request's drive, passes a hidden name.
  [[nodiscard]] static bool LeadsToHiddenName(const std::string& realPath, const DrivePath& place);
  void AnswerFile(std::unique_ptr<ByteStream> file);
  void AnswerListing(const std::vector<FolderEntry>& entries, bool driveRoot);
  void AnswerNotFound();

  DriveMap drives_;
  std::u16string FPath;
  std::unique_ptr<ByteStream> FDataStream;
  int FStatus = 0;
  std::u16string FStatusText;
  std::u16string FMimeType;
};

// Looks an extension (".png") up in the system's table of MIME types; nothing when absent.
using ContentTypeLookup = std::function<std::optional<std::string>(std::string_view extension)>;

// The MIME type of a file at a Windows-form path: the table's type for its extension, else
// application/pdf for an unlisted ".pdf", else application/octet-stream.
std::u16string MimeTypeForPath(std::u16string_view path, const ContentTypeLookup& lookup);

// The not-found page for a path, in UTF-8, the path written with HTML character references.
std::string NotFoundPage(std::u16string_view path);

}  // namespace velatrix
