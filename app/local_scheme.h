#pragma once

#include <QThreadPool>
#include <QWebEngineUrlSchemeHandler>
#include <memory>
#include <string>

#include "platform/drive_map.h"

class QWebEngineProfile;

namespace velatrix {

// Declares the local1 scheme to the engine: URLs with a drive as host and a path, so that pages
// can name files relative to themselves. Must run before the application object exists.
void DeclareLocalScheme();

// Answers every local1 request of the profile with ServeLocalUrl, prepared off the UI thread so
// that a large folder listing never stalls the window. Requests from other origins are refused
// unless the launcher chose the drives' folders itself.
class LocalSchemeHandler : public QWebEngineUrlSchemeHandler {
  Q_OBJECT

 public:
  // `workerPreamble` runs before the script of every local1 worker; empty for none.
  LocalSchemeHandler(DriveMap drives, std::string workerPreamble, QObject* parent);
  ~LocalSchemeHandler() override;

  void requestStarted(QWebEngineUrlRequestJob* job) override;

 private:
  struct Shared;

  // What the preparing threads hold: the drive map, and the way back to this handler while it
  // lives. A thread stuck in the file system keeps neither the handler nor the process from
  // ending.
  std::shared_ptr<Shared> shared_;
  QThreadPool* workers_;
};

// Registers the handler for local1 with the engine's profile, serving `drives`.
void RegisterLocalScheme(QWebEngineProfile* profile, const DriveMap& drives);

}  // namespace velatrix
