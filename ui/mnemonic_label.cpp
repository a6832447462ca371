#include "ui/mnemonic_label.h"

#include <QPainter>

namespace velatrix {

MnemonicLabel::MnemonicLabel(const QString& text, QWidget* parent) : QWidget(parent) {
  setText(text);
}

void MnemonicLabel::setText(const QString& text) {
  text_ = text;
  resize(TextSize());
  update();
}

QSize MnemonicLabel::sizeHint() const {
  return TextSize();
}

QSize MnemonicLabel::TextSize() const {
  return fontMetrics().size(Qt::TextShowMnemonic | Qt::TextSingleLine, text_);
}

void MnemonicLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(rect(), Qt::TextShowMnemonic | Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignTop,
                   text_);
}

}  // namespace velatrix
