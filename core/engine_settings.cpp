#include "core/engine_settings.h"

#include <cstdlib>
#include <string_view>

namespace velatrix {

std::vector<std::string> ChromiumSwitches(const EngineSettings& settings) {
  std::vector<std::string> switches{"--lang=" + settings.locale};
  if (settings.logSeverity >= 99) {
    switches.emplace_back("--disable-logging");
    switches.emplace_back("--log-level=3");
  } else {
    switches.push_back("--log-level=" + std::to_string(settings.logSeverity));
  }
  if (!settings.javaScriptFlags.empty()) {
    switches.push_back("--js-flags=" + settings.javaScriptFlags);
  }
  if (settings.singleProcess) {
    switches.emplace_back("--single-process");
  }
  if (settings.noSandbox) {
    switches.emplace_back("--no-sandbox");
  }
  if (settings.ignoreCertificateErrors) {
    switches.emplace_back("--ignore-certificate-errors");
  }
  return switches;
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
