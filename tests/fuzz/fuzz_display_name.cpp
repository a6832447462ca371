#include <cstdlib>
#include <string_view>

#include "platform/display_probe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view name(reinterpret_cast<const char*>(data), size);
  // A display that is read is one the X libraries can reach: a port number stays in range, and
  // the host is what stands before the last colon.
  if (const velatrix::Parsed<velatrix::XDisplayName> parsed = velatrix::ParseXDisplayName(name)) {
    if (parsed->display < 0 || parsed->display > 59535 || name.rfind(':') != parsed->host.size()) {
      std::abort();
    }
  }
  return 0;
}
