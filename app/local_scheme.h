#pragma once

#include <QThreadPool>
#include <QWebEngineUrlSchemeHandler>

#include "platform/drive_map.h"

class QWebEngineProfile;

namespace velatrix {

// Declares the local1 scheme to the engine: URLs with a drive as host and a path, so that pages
// can name files relative to themselves. Must run before the application object exists.
void DeclareLocalScheme();

// Answers every local1 request of the profile through a new TFileScheme, prepared off the UI
// thread so that a large folder listing never stalls the window.
class LocalSchemeHandler : public QWebEngineUrlSchemeHandler {
 public:
  LocalSchemeHandler(DriveMap drives, QObject* parent);

  void requestStarted(QWebEngineUrlRequestJob* job) override;

 private:
  DriveMap drives_;
  // Declared last, so that it is destroyed first: it waits for the requests still being
  // prepared, which read drives_.
  QThreadPool workers_;
};

// Registers the handler for local1 with the engine's profile.
void RegisterLocalScheme(QWebEngineProfile* profile);

}  // namespace velatrix
