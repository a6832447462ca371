#pragma once

#include <string>

#include "app/handed_over_windows.h"
#include "app/launch_listener.h"

class QWebEngineProfile;
class QWidget;

namespace velatrix {

struct HandOver;

// The running copy's side of the hand-over: while its windows are open, it shows the windows of
// later copies started with the same storage folder and settings (`key`) next to `first`.
class LaterCopies {
 public:
  LaterCopies(const HandOver& handOver, const std::string& storage, const std::u16string& key,
              QWebEngineProfile* profile, QWidget* first);

 private:
  LaunchListener listener_;
  HandedOverWindows windows_;
};

}  // namespace velatrix
