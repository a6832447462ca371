#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velatrix {

// The values the engine starts with that can differ between runs. The rest is fixed: the
// engine's own logging is off, it runs its renderers in processes of their own inside its
// sandbox, one site's frames apart from another's (site isolation), session cookies are not kept,
// certificate errors are refused and pages have no File System Access API.
struct EngineSettings {
  std::string cachePath;  // empty: no cache folder could be made
  std::string userAgent = "Vemtu";
  std::string locale = "zh-CN";
  std::uint16_t remoteDebuggingPort = 0;  // 0: off
  // false: V8 interprets only, which leaves its compilers out of an attacker's reach and pages
  // without WebAssembly.
  bool javascriptJit = true;
};

// Where the remote-debugging server listens when it is switched on.
inline constexpr std::uint16_t kRemoteDebuggingPort = 8000;

// The switches the engine's browser process starts with for these settings.
std::vector<std::string> ChromiumSwitches(const EngineSettings& settings);

// The engine's command line: the user's own switches (`userSwitches`, as the environment gives
// them) but for remote debugging, and then ChromiumSwitches, which win where both name the same
// switch, as Chromium takes the last. Without the JIT the user's V8 flags go into the program's.
std::string ChromiumCommandLine(const EngineSettings& settings, std::string_view userSwitches);

// Where the remote-debugging server listens: loopback only; empty when it is off.
std::string RemoteDebuggingAddress(const EngineSettings& settings);

}  // namespace velatrix
