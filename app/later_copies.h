#pragma once

#include <string>

#include "app/handed_over_windows.h"
#include "app/launch_listener.h"

class QWebEngineProfile;
class QWidget;

namespace velatrix {

class DownloadSaver;

// The running copy's side of the hand-over: while its windows are open, it shows the windows of
// later copies started with the same storage folder and settings (`key`) next to `first`. Only a
// copy that holds the folder's lock listens: where the folder can take no lock, no later copy
// looks for this one either.
class LaterCopies {
 public:
  LaterCopies(bool holdsStorageLock, const std::string& storage, const std::u16string& key,
              QWebEngineProfile* profile, DownloadSaver* downloads, QWidget* first);

 private:
  LaunchListener listener_;
  HandedOverWindows windows_;
};

}  // namespace velatrix
