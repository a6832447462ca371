#include "core/engine_settings.h"

namespace velatrix {

std::vector<std::string> ChromiumSwitches(const EngineSettings& settings) {
  // The File System Access API stays out of pages: its pickers would write through a permission
  // that is never given, leaving empty files behind, and a save followed by an open through them
  // has ended the program with a corrupted heap. Applications fall back to downloads and file
  // inputs. Newer engines govern the pickers with "FileSystemAccessLocal", older ones with
  // "FileSystemAccess" alone.
  return {"--lang=" + settings.locale, "--disable-logging", "--log-level=3",
          "--disable-blink-features=FileSystemAccess,FileSystemAccessLocal"};
}

std::string RemoteDebuggingAddress(const EngineSettings& settings) {
  if (settings.remoteDebuggingPort == 0) {
    return {};
  }
  return "127.0.0.1:" + std::to_string(settings.remoteDebuggingPort);
}

}  // namespace velatrix
