#pragma once

#include <QObject>
#include <QPointer>
#include <map>
#include <vector>

#include "core/flood_gate.h"

class QDir;
class QWebEngineDownloadRequest;
class QWebEngineProfile;

namespace velatrix {

class Notice;

// Saves what the pages of a profile download into the user's download folder under a name no file
// has yet, and says where each went, or why it did not, in the window the user is in. (The engine
// of Qt 6.4 cannot say safely which page a download came from.) One for each profile, kept while
// the profile is.
class DownloadSaver : public QObject {
  Q_OBJECT

 public:
  explicit DownloadSaver(QWebEngineProfile* profile, QObject* parent = nullptr);

  // Lets the window of `notice` tell of the downloads.
  void Attach(Notice* notice);

 private:
  void OnDownloadRequested(QWebEngineDownloadRequest* download);
  // Lets the engine write `download` to `fileName` in `folder` and follows it to its end.
  void Accept(QWebEngineDownloadRequest* download, const QDir& folder, const QString& fileName);
  void OnStateChanged(QWebEngineDownloadRequest* download);
  // Tells of a download that failed, in the window and on standard error.
  void Fail(const QString& why, const QString& path);
  void Tell(const QString& text);

  // The windows' notices, the latest last.
  std::vector<QPointer<Notice>> notices_;
  // The names of downloads still being written, by the engine's id: two at once never share one,
  // and a download the engine starts again from the beginning keeps its own.
  std::map<quint32, QString> inFlight_;
  // Pages that start download after download fill no disk.
  FloodGate downloads_{5, std::chrono::seconds(10), std::chrono::seconds(0)};
};

}  // namespace velatrix
