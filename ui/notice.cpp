#include "ui/notice.h"

#include <QTimer>

namespace velatrix {
namespace {

constexpr int kShownMs = 6000;
constexpr int kMargin = 12;

}  // namespace

Notice::Notice(QWidget* parent) : QLabel(parent), hideTimer_(new QTimer(this)) {
  setObjectName(QStringLiteral("notice"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setStyleSheet(QStringLiteral(
      "background: rgba(31, 42, 53, 225); color: white; padding: 6px 12px; border-radius: 4px;"));
  setTextFormat(Qt::PlainText);
  hideTimer_->setSingleShot(true);
  hideTimer_->setInterval(kShownMs);
  connect(hideTimer_, &QTimer::timeout, this, &QWidget::hide);
  hide();
}

void Notice::Show(const QString& text) {
  setText(text);
  setMaximumWidth(parentWidget()->width() - 2 * kMargin);
  adjustSize();
  move((parentWidget()->width() - width()) / 2, parentWidget()->height() - height() - kMargin);
  show();
  raise();
  hideTimer_->start();
}

}  // namespace velatrix
