#pragma once

#include <QVersionNumber>
#include <memory>
#include <optional>
#include <string>

#include "core/engine_settings.h"

class QWebEngineProfile;

namespace velatrix {

// The version of the Qt WebEngine the program runs on: the one built against or a newer one of the
// same major version.
QVersionNumber RunningEngineVersion();

// Whether the program runs on the engine `running`, when it was built against `built`: Qt keeps a
// major version's binary interface for every later minor version.
bool EngineVersionFits(const QVersionNumber& built, const QVersionNumber& running);

// Why the engine cannot be started: it does not fit the one built against, or its helper process
// is not there. Nothing when it can.
std::optional<std::string> EngineProblem();

// The browser engine of the process and the one profile every page uses. Qt WebEngine runs its
// subprocesses from its own helper executable, so this process is always the browser process.
class Engine {
 public:
  // Starts the engine with `settings`, once EngineProblem() finds nothing: a disk-based, named
  // profile whose files all live in the settings' cache folder (in memory only when there is none).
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
