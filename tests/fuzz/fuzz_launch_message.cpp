#include <cstdlib>
#include <string_view>

#include "core/launch_message.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // Fed in two parts, as a socket may deliver it.
  velatrix::LaunchMessageReader reader;
  static_cast<void>(reader.Add(bytes.substr(0, size / 2)));
  if (reader.Add(bytes.substr(size / 2)) == velatrix::LaunchMessageReader::Progress::kComplete) {
    // What was read is written back to the same bytes.
    if (velatrix::EncodeLaunchMessage(reader.Arguments()) != bytes) {
      std::abort();
    }
  }
  return 0;
}
