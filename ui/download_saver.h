#pragma once

#include <QObject>
#include <set>

#include "core/flood_gate.h"

class QWebEngineDownloadRequest;
class QWebEngineProfile;

namespace velatrix {

class Notice;

// Saves what pages download into the user's download folder under a name no file has yet, and
// says in the window where each went, or why it did not.
class DownloadSaver : public QObject {
  Q_OBJECT

 public:
  DownloadSaver(QWebEngineProfile* profile, Notice* notice, QObject* parent);

 private:
  void OnDownloadRequested(QWebEngineDownloadRequest* download);
  void OnFinished(QWebEngineDownloadRequest* download);

  Notice* notice_;
  // Names of downloads still being written: two at once never share one.
  std::set<QString> inFlight_;
  // A page that starts download after download fills no disk.
  FloodGate downloads_{5, std::chrono::seconds(10), std::chrono::seconds(0)};
};

}  // namespace velatrix
