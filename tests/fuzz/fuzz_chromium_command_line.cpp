#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/engine_settings.h"

namespace {

// Whether an argument of `line`, as the engine splits it, begins with remote debugging.
bool NamesRemoteDebugging(std::string_view line) {
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if ((i == 0 || (line[i - 1] == ' ' && !quoted))) {
      const std::string_view argument = line.substr(line[i] == '"' ? i + 1 : i);
      if (argument.starts_with("-remote-debugging") || argument.starts_with("--remote-debugging")) {
        return true;
      }
    }
    quoted = line[i] == '"' ? !quoted : quoted;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const velatrix::EngineSettings settings;
  const std::string_view user(reinterpret_cast<const char*>(data), size);
  const std::string line = velatrix::ChromiumCommandLine(settings, user);
  // The settings' switches come last, after balanced quotes, and no remote debugging comes from
  // the user.
  std::string own;
  for (const std::string& s : velatrix::ChromiumSwitches(settings)) {
    own += " " + s;
  }
  const std::string spaced = " " + line;
  if (!spaced.ends_with(own) || std::count(line.begin(), line.end(), '"') % 2 != 0 ||
      NamesRemoteDebugging(line)) {
    std::abort();
  }
  return 0;
}
