#include "core/engine_settings.h"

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

}  // namespace velatrix
