#pragma once

#include <stdexcept>

class QWebEngineProfile;

namespace velatrix {

// Raised when the engine this program was built against cannot be started.
class EngineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Ensures the cache folder, then loads the engine once with the current settings. True in the
// browser process; Qt WebEngine runs its subprocesses from its own helper executable, so this
// process is always the browser process.
bool LoadEngineDefault();

// Checks the engine and starts it with `settings`: the named, disk-based profile every page of
// the program uses. Throws EngineError when the engine is missing or of another version.
bool LoadEngine(const struct EngineSettings& settings);

// The profile of the loaded engine; null before LoadEngineDefault.
QWebEngineProfile* EngineProfile();

// Shuts the engine down at process end, after every page is gone.
void ShutdownEngine();

}  // namespace velatrix
