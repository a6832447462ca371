#include "ui/download_saver.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <algorithm>

#include "core/download_name.h"
#include "ui/notice.h"

namespace velatrix {
namespace {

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
  const std::optional<std::string> name =
      UniqueDownloadName(SafeDownloadName(suggested.toStdString()), [&](const std::string& n) {
        const QString candidate = QString::fromStdString(n);
        return inFlight_.contains(candidate) || QFileInfo::exists(folder.filePath(candidate));
      });
  if (!name) {
    download->cancel();
    Tell(tr("下载失败 Download failed: %1 (no free name)").arg(suggested));
    return;
  }
  const QString fileName = QString::fromStdString(*name);
  inFlight_.insert(fileName);
  download->setDownloadDirectory(folder.path());
  download->setDownloadFileName(fileName);
  connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this,
          [this, download] { OnFinished(download); });
  download->accept();
  Tell(tr("下载中 Downloading: %1").arg(folder.filePath(fileName)));
}

void DownloadSaver::OnFinished(QWebEngineDownloadRequest* download) {
  inFlight_.erase(download->downloadFileName());
  const QString path = QDir(download->downloadDirectory()).filePath(download->downloadFileName());
  if (download->state() == QWebEngineDownloadRequest::DownloadCompleted) {
    Tell(tr("已下载 Saved: %1").arg(path));
  } else {
    Tell(tr("下载失败 Download failed: %1").arg(path));
  }
}

}  // namespace velatrix
