#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velatrix {

// The values the engine starts with. The main block sets the cache folder, the single-process
// mode and the remote-debugging port before the engine starts.
struct EngineSettings {
  std::string cachePath;  // empty: no cache folder could be made
  std::string userAgent = "Vemtu";
  std::string locale = "zh-CN";
  int logSeverity = 99;  // 99: the engine's logging is off
  std::string javaScriptFlags;
  bool singleProcess = true;
  bool noSandbox = false;
  std::uint16_t remoteDebuggingPort = 0;  // 0: off
  bool persistSessionCookies = false;
  bool ignoreCertificateErrors = false;
};

// The switches the engine's browser process starts with for these settings.
std::vector<std::string> ChromiumSwitches(const EngineSettings& settings);

// Where the remote-debugging server listens: loopback only; empty when it is off.
std::string RemoteDebuggingAddress(const EngineSettings& settings);

// The remote-debugging setting: on when VELATRIX_REMOTE_DEBUGGING is "1".
bool RemoteDebuggingSwitchedOn();

}  // namespace velatrix
