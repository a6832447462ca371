#include "platform/mime_types.h"

namespace velatrix {

std::optional<std::string> ContentTypeForExtension(std::string_view extension) {
  // Read once, on first use, from whichever thread asks first.
  static const ContentTypes kSystemTable = ContentTypes::Load("/etc/mime.types");
  return kSystemTable.ForExtension(extension);
}

}  // namespace velatrix
