#include "platform/configuration.h"

#include <optional>
#include <string>

#include "platform/environment.h"

namespace velatrix {
namespace {

bool SwitchedOn(const char* variable) {
  return EnvironmentVariable(variable) == "1";
}

}  // namespace

Configuration ReadConfiguration() {
  Configuration configuration;
  const std::optional<std::string> drives = EnvironmentVariable("VELATRIX_DRIVES");
  configuration.drives = DriveMap::FromSetting(drives ? drives->c_str() : nullptr);
  configuration.remoteDebugging = SwitchedOn("VELATRIX_REMOTE_DEBUGGING");
  configuration.javascriptJit = !SwitchedOn("VELATRIX_JITLESS");
  configuration.allowHeadless = SwitchedOn("VELATRIX_ALLOW_HEADLESS");
  configuration.sandboxDisabled = EnvironmentVariable("QTWEBENGINE_DISABLE_SANDBOX").has_value();
  return configuration;
}

}  // namespace velatrix
