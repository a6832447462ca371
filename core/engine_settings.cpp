#include "core/engine_settings.h"

#include <cstdlib>
#include <string_view>

namespace velatrix {

std::vector<std::string> ChromiumSwitches(const EngineSettings& settings) {
  return {"--lang=" + settings.locale, "--disable-logging", "--log-level=3"};
}

std::string RemoteDebuggingAddress(const EngineSettings& settings) {
  if (settings.remoteDebuggingPort == 0) {
    return {};
  }
  return "127.0.0.1:" + std::to_string(settings.remoteDebuggingPort);
}

bool RemoteDebuggingSwitchedOn() {
  const char* value = std::getenv("VELATRIX_REMOTE_DEBUGGING");
  return value != nullptr && std::string_view(value) == "1";
}

}  // namespace velatrix
