#include "ui/mnemonic_label.h"

#include <QPainter>

namespace velatrix {

MnemonicLabel::MnemonicLabel(const QString& text, QWidget* parent, Sizing sizing)
    : QWidget(parent), sizing_(sizing) {
  SetText(text);
}

void MnemonicLabel::SetText(const QString& text) {
  text_ = text;
  if (sizing_ == Sizing::kFitsText) {
    resize(TextSize());
  }
  update();
}

int MnemonicLabel::TextFlags() const {
  const int lines = sizing_ == Sizing::kFitsText ? Qt::TextSingleLine : Qt::TextWordWrap;
  return Qt::TextShowMnemonic | lines | Qt::AlignLeft | Qt::AlignTop;
}

QSize MnemonicLabel::sizeHint() const {
  return TextSize();
}

QSize MnemonicLabel::TextSize() const {
  return sizing_ == Sizing::kFitsText ? fontMetrics().size(TextFlags(), text_) : size();
}

void MnemonicLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(rect(), TextFlags(), text_);
}

}  // namespace velatrix
