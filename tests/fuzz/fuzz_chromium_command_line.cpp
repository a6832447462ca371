#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/engine_settings.h"

namespace {

// How many arguments of `line`, as the engine splits it, begin with "-name" or "--name".
int ArgumentsNaming(std::string_view line, std::string_view name) {
  int count = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if ((i == 0 || (line[i - 1] == ' ' && !quoted))) {
      std::string_view argument = line.substr(line[i] == '"' ? i + 1 : i);
      const std::size_t dashes = std::min<std::size_t>(argument.find_first_not_of('-'), 3);
      argument.remove_prefix(std::min(dashes, argument.size()));
      count += (dashes == 1 || dashes == 2) && argument.starts_with(name) ? 1 : 0;
    }
    quoted = line[i] == '"' ? !quoted : quoted;
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view user(reinterpret_cast<const char*>(data), size);
  velatrix::EngineSettings settings;
  // With the JIT the settings' switches come last, after balanced quotes, and no remote debugging
  // comes from the user.
  const std::string line = velatrix::ChromiumCommandLine(settings, user);
  std::string own;
  for (const std::string& s : velatrix::ChromiumSwitches(settings)) {
    own += " " + s;
  }
  if (!(" " + line).ends_with(own) || std::count(line.begin(), line.end(), '"') % 2 != 0 ||
      ArgumentsNaming(line, "remote-debugging") != 0) {
    std::abort();
  }
  // Without it one switch alone gives V8 its flags, the last argument, and --jitless is its last.
  settings.javascriptJit = false;
  const std::string jitless = velatrix::ChromiumCommandLine(settings, user);
  if (ArgumentsNaming(jitless, "js-flags=") != 1 ||
      !(jitless.ends_with(" --js-flags=--jitless") || jitless.ends_with(" --jitless\"")) ||
      std::count(jitless.begin(), jitless.end(), '"') % 2 != 0 ||
      ArgumentsNaming(jitless, "remote-debugging") != 0) {
    std::abort();
  }
  return 0;
}
