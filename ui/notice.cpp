#include "ui/notice.h"

#include <QTimer>
#include <utility>

namespace velatrix {
namespace {

constexpr int kMargin = 12;

}  // namespace

Notice::Notice(QWidget* parent, std::chrono::milliseconds shownFor)
    : QLabel(parent), hideTimer_(new QTimer(this)) {
  setObjectName(QStringLiteral("notice"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setStyleSheet(QStringLiteral(
      "background: rgba(31, 42, 53, 225); color: white; padding: 6px 12px; border-radius: 4px;"));
  setTextFormat(Qt::PlainText);
  hideTimer_->setSingleShot(true);
  hideTimer_->setInterval(shownFor);
  connect(hideTimer_, &QTimer::timeout, this, &Notice::OnTimeUp);
  hide();
}

void Notice::Show(const QString& text) {
  if (showingWarning_) {
    waiting_ = text;
    return;
  }
  Display(text, false);
}

void Notice::ShowWarning(const QString& text) {
  Display(text, true);
}

void Notice::Display(const QString& text, bool warning) {
  showingWarning_ = warning;
  setText(text);
  setMaximumWidth(parentWidget()->width() - 2 * kMargin);
  adjustSize();
  move((parentWidget()->width() - width()) / 2, parentWidget()->height() - height() - kMargin);
  show();
  raise();
  hideTimer_->start();
}

void Notice::OnTimeUp() {
  if (showingWarning_ && !waiting_.isEmpty()) {
    Display(std::exchange(waiting_, QString()), false);
    return;
  }
  showingWarning_ = false;
  hide();
}

}  // namespace velatrix
