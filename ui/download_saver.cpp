#include "ui/download_saver.h"

#include <QDir>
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

QString DownloadFolder() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  if (folder.isEmpty()) {
    folder = QDir::homePath();
  }
  QDir().mkpath(folder);
  return folder;
}

}  // namespace

void DownloadSaver::Attach(QWebEngineProfile* profile, Notice* notice) {
  auto* saver = profile->findChild<DownloadSaver*>(QString(), Qt::FindDirectChildrenOnly);
  if (saver == nullptr) {
    saver = new DownloadSaver(profile);
  }
  saver->notices_.emplace_back(notice);
}

DownloadSaver::DownloadSaver(QWebEngineProfile* profile) : QObject(profile) {
  connect(profile, &QWebEngineProfile::downloadRequested, this,
          &DownloadSaver::OnDownloadRequested);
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
  if (!downloads_.Admit(FloodGate::Clock::now())) {
    download->cancel();
    Tell(tr("下载被拒绝 Download refused: %1 (too many at once)").arg(suggested));
    return;
  }
  const QDir folder(DownloadFolder());
  // A name is free when nothing is there, not even a link that leads nowhere, at the name and at
  // the file the engine writes until the end: the engine would write through the link.
  const std::string safeName = SafeDownloadName(suggested.toStdString());
  const std::optional<std::string> name = UniqueDownloadName(safeName, [&](const std::string& n) {
    const QString candidate = QString::fromStdString(n);
    const QString path = folder.filePath(candidate);
    return inFlight_.contains(candidate) || SomethingIsAt(path.toStdString()) ||
           SomethingIsAt(PartialFile(path).toStdString());
  });
  if (!name) {
    download->cancel();
    Fail(tr("no free name"), folder.filePath(QString::fromStdString(safeName)));
    return;
  }
  const QString fileName = QString::fromStdString(*name);
  inFlight_.insert(fileName);
  download->setDownloadDirectory(folder.path());
  download->setDownloadFileName(fileName);
  connect(download, &QWebEngineDownloadRequest::stateChanged, this,
          [this, download] { OnStateChanged(download); });
  download->accept();
  Tell(tr("下载中 Downloading: %1").arg(folder.filePath(fileName)));
}

void DownloadSaver::OnStateChanged(QWebEngineDownloadRequest* download) {
  const QWebEngineDownloadRequest::DownloadState state = download->state();
  if (state == QWebEngineDownloadRequest::DownloadRequested ||
      state == QWebEngineDownloadRequest::DownloadInProgress ||
      !inFlight_.contains(download->downloadFileName())) {
    return;
  }
  inFlight_.erase(download->downloadFileName());
  const QString path = QDir(download->downloadDirectory()).filePath(download->downloadFileName());
  if (state == QWebEngineDownloadRequest::DownloadCompleted) {
    Tell(tr("已下载 Saved: %1").arg(path));
    return;
  }
  // Interrupted (a full disk, a folder that cannot be written) or cancelled: nothing half written
  // stays, and the page cannot resume it.
  if (state == QWebEngineDownloadRequest::DownloadInterrupted) {
    download->cancel();
  }
  RemoveRegularFile(PartialFile(path).toStdString());
  Fail(download->interruptReasonString(), path);
}

void DownloadSaver::Fail(const QString& why, const QString& path) {
  const QString text = why.isEmpty() ? tr("下载失败 Download failed: %1").arg(path)
                                     : tr("下载失败 Download failed: %1 (%2)").arg(path, why);
  // Also for the launcher's log.
  std::cerr << "velatrix: " << text.toStdString() << '\n';
  Tell(text);
}

}  // namespace velatrix
