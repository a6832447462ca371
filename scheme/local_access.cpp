#include "scheme/local_access.h"

#include <string>

#include "core/text.h"

namespace velatrix {
namespace {

const std::string kLocalOriginPrefix = std::string(kLocalScheme) + "://";

}  // namespace

bool MayServeLocalRequest(const LocalRequest& request, bool drivesChosenByLauncher) {
  if (request.initiator.empty()) {
    return true;
  }
  const std::string initiator = AsciiLower(ToUtf8(request.initiator));
  if (request.document) {
    return initiator.starts_with(kLocalOriginPrefix) &&
           initiator.size() > kLocalOriginPrefix.size();
  }
  return drivesChosenByLauncher ||
         (!request.drive.empty() &&
          initiator == kLocalOriginPrefix + AsciiLower(ToUtf8(request.drive)));
}

}  // namespace velatrix
