#include "ui/png_button.h"

#include <QPainter>

#include "ui/art.h"

namespace velatrix {

PngButton::PngButton(const QString& base, QWidget* parent)
    : QAbstractButton(parent),
      normal_(Art(base + "_normal.png")),
      pressed_(Art(base + "_pressed.png")),
      hovered_(Art(base + "_hover.png")),
      disabled_(Art(base + "_disabled.png")) {
  setCursor(Qt::ArrowCursor);
  // Reached with Tab and pressed with Space, as the toolkit's buttons; a click leaves the focus
  // where it was.
  setFocusPolicy(Qt::TabFocus);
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
  } else if (underMouse() || hasFocus()) {
    picture = &hovered_;
  }
  QPainter painter(this);
  const QSize size = picture->deviceIndependentSize().toSize();
  painter.drawPixmap((width() - size.width()) / 2, (height() - size.height()) / 2, *picture);
}

void PngButton::enterEvent(QEnterEvent* event) {
  update();
  QAbstractButton::enterEvent(event);
}

void PngButton::leaveEvent(QEvent* event) {
  update();
  QAbstractButton::leaveEvent(event);
}

void PngButton::focusInEvent(QFocusEvent* event) {
  update();
  QAbstractButton::focusInEvent(event);
}

void PngButton::focusOutEvent(QFocusEvent* event) {
  update();
  QAbstractButton::focusOutEvent(event);
}

}  // namespace velatrix
