#include "ui/page_blanker.h"

#include <QTimer>
#include <QWebEnginePage>
#include <utility>

namespace velatrix {
namespace {

const QUrl kBlankPage(QStringLiteral("about:blank"));

}  // namespace

PageBlanker::PageBlanker(QWebEnginePage* page, std::chrono::milliseconds patience, QObject* parent)
    : QObject(parent), page_(page), patience_(new QTimer(this)) {
  patience_->setSingleShot(true);
  patience_->setInterval(patience);
  connect(patience_, &QTimer::timeout, this, [this] {
    stuck_ = true;
    Finish();
  });
  connect(page_, &QWebEnginePage::loadFinished, this, &PageBlanker::OnLoadFinished);
}

void PageBlanker::Blank(std::function<void()> then) {
  then_ = std::move(then);
  page_->load(kBlankPage);
  if (stuck_) {
    // Never from within the call: `then` may be what a close event asked for, and a close from
    // inside a close event is lost.
    QMetaObject::invokeMethod(this, &PageBlanker::Finish, Qt::QueuedConnection);
    return;
  }
  patience_->start();
}

bool PageBlanker::Blanking() const {
  return patience_->isActive();
}

void PageBlanker::OnLoadFinished() {
  if (patience_->isActive() && page_->url() == kBlankPage) {
    Finish();
  }
}

void PageBlanker::Finish() {
  patience_->stop();
  if (const std::function<void()> then = std::exchange(then_, nullptr)) {
    then();
  }
}

}  // namespace velatrix
