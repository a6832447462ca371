#pragma once

#include <QObject>
#include <QPointer>
#include <string>
#include <vector>

class QLocalSocket;
class QWebEngineProfile;
class QWidget;

namespace velatrix {

class BrowserWindow;
class DownloadSaver;

// The windows this process shows for later copies of the program, in the same profile, each
// placed a step down and to the right of the one before so that none hides another.
class HandedOverWindows : public QObject {
  Q_OBJECT

 public:
  HandedOverWindows(QWebEngineProfile* profile, DownloadSaver* downloads, QWidget* first);
  // Closes the windows still open; their copies are answered.
  ~HandedOverWindows() override;
  HandedOverWindows(const HandedOverWindows&) = delete;
  HandedOverWindows& operator=(const HandedOverWindows&) = delete;

  // Opens a window for a later copy's `arguments`; `client` is answered when it closes.
  void Open(const std::vector<std::u16string>& arguments, QLocalSocket* client);

 private:
  QWebEngineProfile* profile_;
  DownloadSaver* downloads_;
  QPointer<QWidget> first_;
  std::vector<QPointer<BrowserWindow>> windows_;
};

}  // namespace velatrix
