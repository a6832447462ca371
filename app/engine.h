#pragma once

#include <QVersionNumber>
#include <memory>
#include <stdexcept>

#include "core/engine_settings.h"

class QWebEngineProfile;

namespace velatrix {

// Raised when the engine this program was built against cannot be started.
class EngineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The version of the Qt WebEngine the program runs on: the one built against or a newer one of the
// same major version.
QVersionNumber RunningEngineVersion();

// Whether the program runs on the engine `running`, when it was built against `built`: Qt keeps a
// major version's binary interface for every later minor version.
bool EngineVersionFits(const QVersionNumber& built, const QVersionNumber& running);

// Checks that the engine fits the one built against and that its helper process is there; throws
// EngineError otherwise.
void CheckEngine();

// The browser engine of the process and the one profile every page uses. Qt WebEngine runs its
// subprocesses from its own helper executable, so this process is always the browser process.
class Engine {
 public:
  // Checks the engine and starts it with `settings`: a disk-based, named profile whose files all
  // live in the settings' cache folder (in memory only when there is none). Throws EngineError.
  explicit Engine(const EngineSettings& settings);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  // Shuts the engine down; every page must be gone by then.
  ~Engine();

  [[nodiscard]] QWebEngineProfile* Profile() const { return profile_.get(); }

 private:
  std::unique_ptr<QWebEngineProfile> profile_;
};

}  // namespace velatrix
