#include "ui/mnemonic_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

#include "core/text.h"

namespace velatrix {
namespace {

// What a screen reader gets of the label: static text that reads as it is drawn.
class AccessibleMnemonicLabel : public QAccessibleWidget {
 public:
  explicit AccessibleMnemonicLabel(MnemonicLabel* label)
      : QAccessibleWidget(label, QAccessible::StaticText) {}

  [[nodiscard]] QString text(QAccessible::Text kind) const override {
    if (kind != QAccessible::Name) {
      return QAccessibleWidget::text(kind);
    }
    const QString& shown = static_cast<const MnemonicLabel*>(widget())->Text();
    return QString::fromStdU16String(WithoutMnemonics(shown.toStdU16String()));
  }
};

QAccessibleInterface* AccessibleLabelFor(const QString& className, QObject* object) {
  auto* label = qobject_cast<MnemonicLabel*>(object);
  return label != nullptr && className == QLatin1String(MnemonicLabel::staticMetaObject.className())
             ? new AccessibleMnemonicLabel(label)
             : nullptr;
}

}  // namespace

MnemonicLabel::MnemonicLabel(const QString& text, QWidget* parent, Sizing sizing)
    : QWidget(parent), sizing_(sizing) {
  static const bool kAccessible = [] {
    QAccessible::installFactory(&AccessibleLabelFor);
    return true;
  }();
  Q_UNUSED(kAccessible);
  SetText(text);
}

void MnemonicLabel::SetText(const QString& text) {
  text_ = text;
  if (sizing_ == Sizing::kFitsText) {
    resize(TextSize());
  }
  update();
  if (QAccessible::isActive()) {
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
  }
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
