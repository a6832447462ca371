#include "scheme/local_access.h"

#include <string>

#include "core/text.h"

namespace velatrix {

bool MayServeLocalRequest(std::u16string_view initiator, std::u16string_view drive,
                          bool drivesChosenByLauncher) {
  if (initiator.empty() || drivesChosenByLauncher) {
    return true;
  }
  const std::string ownOrigin = std::string(kLocalScheme) + "://" + AsciiLower(ToUtf8(drive));
  return !drive.empty() && AsciiLower(ToUtf8(initiator)) == ownOrigin;
}

}  // namespace velatrix
