#pragma once

#include <QObject>
#include <set>

#include "core/flood_gate.h"

class QWebEngineDownloadRequest;
class QWebEnginePage;

namespace velatrix {

class Notice;

// Saves what a page downloads into the user's download folder under a name no file has yet, and
// says in its window where each went, or why it did not. Downloads of the profile's other pages
// are theirs.
class DownloadSaver : public QObject {
  Q_OBJECT

 public:
  DownloadSaver(QWebEnginePage* page, Notice* notice, QObject* parent);

 private:
  void OnDownloadRequested(QWebEngineDownloadRequest* download);
  void OnFinished(QWebEngineDownloadRequest* download);

  QWebEnginePage* page_;
  Notice* notice_;
  // Names of downloads still being written: two at once never share one.
  std::set<QString> inFlight_;
  // A page that starts download after download fills no disk.
  FloodGate downloads_{5, std::chrono::seconds(10), std::chrono::seconds(0)};
};

}  // namespace velatrix
