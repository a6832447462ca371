#include "ui/download_saver.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <algorithm>
#include <iostream>

#include "core/download_name.h"
#include "platform/file_presence.h"
#include "ui/notice.h"

namespace velatrix {
namespace {

// The engine's file for a download still being written.
QString PartialFile(const QString& path) {
  return path + QStringLiteral(".download");
}

// Whether Qt has a text for the engine's reason: for one it lacks (the engine has more, such as a
// body shorter than the length the server announced), asking Qt for its text is undefined
// behaviour, as its list ends in "unreachable".
bool QtNamesReason(QWebEngineDownloadRequest::DownloadInterruptReason reason) {
  using Request = QWebEngineDownloadRequest;
  switch (reason) {
    case Request::NoReason:
    case Request::FileFailed:
    case Request::FileAccessDenied:
    case Request::FileNoSpace:
    case Request::FileNameTooLong:
    case Request::FileTooLarge:
    case Request::FileVirusInfected:
    case Request::FileTransientError:
    case Request::FileBlocked:
    case Request::FileSecurityCheckFailed:
    case Request::FileTooShort:
    case Request::FileHashMismatch:
    case Request::NetworkFailed:
    case Request::NetworkTimeout:
    case Request::NetworkDisconnected:
    case Request::NetworkServerDown:
    case Request::NetworkInvalidRequest:
    case Request::ServerFailed:
    case Request::ServerBadContent:
    case Request::ServerUnauthorized:
    case Request::ServerCertProblem:
    case Request::ServerForbidden:
    case Request::ServerUnreachable:
    case Request::UserCanceled: return true;
  }
  return false;
}

// Why `download` stopped, in a few words.
QString Reason(const QWebEngineDownloadRequest& download) {
  const QWebEngineDownloadRequest::DownloadInterruptReason reason = download.interruptReason();
  return QtNamesReason(reason) ? download.interruptReasonString()
                               : QStringLiteral("interrupted, reason %1").arg(reason);
}

QString DownloadFolder() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  if (folder.isEmpty()) {
    folder = QDir::homePath();
  }
  QDir().mkpath(folder);
  return folder;
}

// Why nothing can be saved in `folder`, or nothing. Qt WebEngine cancels a download whose folder
// is missing, as if the user had.
QString FolderProblem(const QString& folder) {
  const QFileInfo info(folder);
  if (!info.exists()) {
    return QStringLiteral("the download folder %1 cannot be made").arg(folder);
  }
  if (!info.isDir()) {
    return QStringLiteral("the download folder %1 is not a folder").arg(folder);
  }
  return {};
}

}  // namespace

DownloadSaver::DownloadSaver(QWebEngineProfile* profile, QObject* parent) : QObject(parent) {
  connect(profile, &QWebEngineProfile::downloadRequested, this,
          &DownloadSaver::OnDownloadRequested);
}

void DownloadSaver::Attach(Notice* notice) {
  notices_.emplace_back(notice);
}

void DownloadSaver::Tell(const QString& text) {
  std::erase_if(notices_, [](const QPointer<Notice>& notice) { return notice.isNull(); });
  if (notices_.empty()) {
    return;
  }
  const auto active = std::find_if(
      notices_.begin(), notices_.end(),
      [](const QPointer<Notice>& notice) { return notice->window()->isActiveWindow(); });
  (active != notices_.end() ? *active : notices_.back())->Show(text);
}

void DownloadSaver::OnDownloadRequested(QWebEngineDownloadRequest* download) {
  const QString suggested = download->downloadFileName();
  const QDir folder(DownloadFolder());
  // After a broken connection the engine starts a download again from the beginning and asks
  // for its file once more: it is the same download, under the same name.
  if (const auto again = inFlight_.find(download->id()); again != inFlight_.end()) {
    Accept(download, folder, again->second);
    return;
  }
  if (!downloads_.Admit(FloodGate::Clock::now())) {
    download->cancel();
    Tell(QStringLiteral("下载被拒绝 Download refused: %1 (too many at once)").arg(suggested));
    return;
  }
  const std::string safeName = SafeDownloadName(suggested.toStdString());
  if (const QString problem = FolderProblem(folder.path()); !problem.isEmpty()) {
    download->cancel();
    Fail(problem, folder.filePath(QString::fromStdString(safeName)));
    return;
  }
  // A name is free when nothing is there, not even a link that leads nowhere, at the name and at
  // the file the engine writes until the end: the engine would write through the link.
  const std::optional<std::string> name = UniqueDownloadName(safeName, [&](const std::string& n) {
    const QString candidate = QString::fromStdString(n);
    const QString path = folder.filePath(candidate);
    return std::any_of(inFlight_.begin(), inFlight_.end(),
                       [&](const auto& entry) { return entry.second == candidate; }) ||
           SomethingIsAt(path.toStdString()) || SomethingIsAt(PartialFile(path).toStdString());
  });
  if (!name) {
    download->cancel();
    Fail(QStringLiteral("no free name"), folder.filePath(QString::fromStdString(safeName)));
    return;
  }
  const QString fileName = QString::fromStdString(*name);
  inFlight_.emplace(download->id(), fileName);
  Accept(download, folder, fileName);
  Tell(QStringLiteral("下载中 Downloading: %1").arg(folder.filePath(fileName)));
}

void DownloadSaver::Accept(QWebEngineDownloadRequest* download, const QDir& folder,
                           const QString& fileName) {
  download->setDownloadDirectory(folder.path());
  download->setDownloadFileName(fileName);
  connect(download, &QWebEngineDownloadRequest::stateChanged, this,
          [this, download] { OnStateChanged(download); });
  download->accept();
}

void DownloadSaver::OnStateChanged(QWebEngineDownloadRequest* download) {
  const QWebEngineDownloadRequest::DownloadState state = download->state();
  if (state == QWebEngineDownloadRequest::DownloadRequested ||
      state == QWebEngineDownloadRequest::DownloadInProgress ||
      inFlight_.erase(download->id()) == 0) {
    return;
  }
  const QString path = QDir(download->downloadDirectory()).filePath(download->downloadFileName());
  if (state == QWebEngineDownloadRequest::DownloadCompleted) {
    Tell(QStringLiteral("已下载 Saved: %1").arg(path));
    return;
  }
  // Interrupted (a full disk, a folder that cannot be written) or cancelled: nothing half written
  // stays, and the page cannot resume it.
  const QString why = Reason(*download);
  if (state == QWebEngineDownloadRequest::DownloadInterrupted) {
    download->cancel();
  }
  RemoveRegularFile(PartialFile(path).toStdString());
  Fail(why, path);
}

void DownloadSaver::Fail(const QString& why, const QString& path) {
  const QString text = why.isEmpty()
                           ? QStringLiteral("下载失败 Download failed: %1").arg(path)
                           : QStringLiteral("下载失败 Download failed: %1 (%2)").arg(path, why);
  // Also for the launcher's log.
  std::cerr << "velatrix: " << text.toStdString() << '\n';
  Tell(text);
}

}  // namespace velatrix
