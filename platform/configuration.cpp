#include "platform/configuration.h"

#include <cstdlib>
#include <string_view>

namespace velatrix {
namespace {

bool SwitchedOn(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && std::string_view(value) == "1";
}

}  // namespace

Configuration ReadConfiguration() {
  Configuration configuration;
  configuration.drives = DriveMap::FromSetting(std::getenv("VELATRIX_DRIVES"));
  configuration.remoteDebugging = SwitchedOn("VELATRIX_REMOTE_DEBUGGING");
  configuration.javascriptJit = !SwitchedOn("VELATRIX_JITLESS");
  configuration.allowHeadless = SwitchedOn("VELATRIX_ALLOW_HEADLESS");
  configuration.sandboxDisabled = std::getenv("QTWEBENGINE_DISABLE_SANDBOX") != nullptr;
  return configuration;
}

}  // namespace velatrix
