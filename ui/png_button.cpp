#include "ui/png_button.h"

#include <QPainter>

namespace velatrix {

PngButton::PngButton(const QString& base, QWidget* parent)
    : QAbstractButton(parent),
      normal_(base + "_normal.png"),
      pressed_(base + "_pressed.png"),
      hovered_(base + "_hover.png"),
      disabled_(base + "_disabled.png") {
  setCursor(Qt::ArrowCursor);
  setFocusPolicy(Qt::NoFocus);
}

QSize PngButton::sizeHint() const {
  return normal_.deviceIndependentSize().toSize();
}

void PngButton::paintEvent(QPaintEvent* /*event*/) {
  const QPixmap* picture = &normal_;
  if (!isEnabled()) {
    picture = &disabled_;
  } else if (isDown()) {
    picture = &pressed_;
  } else if (underMouse()) {
    picture = &hovered_;
  }
  QPainter painter(this);
  painter.drawPixmap((width() - picture->width()) / 2, (height() - picture->height()) / 2,
                     *picture);
}

void PngButton::enterEvent(QEnterEvent* event) {
  update();
  QAbstractButton::enterEvent(event);
}

void PngButton::leaveEvent(QEvent* event) {
  update();
  QAbstractButton::leaveEvent(event);
}

}  // namespace velatrix
