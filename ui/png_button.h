#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace velatrix {

// A picture button without caption or frame: one picture each for normal, pressed, hovered (also
// when it has the keyboard focus) and disabled. Its accessible name says what it does.
class PngButton : public QAbstractButton {
  Q_OBJECT

 public:
  // Loads <base>_normal.png, <base>_pressed.png, <base>_hover.png and <base>_disabled.png.
  PngButton(const QString& base, QWidget* parent);

  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QPixmap normal_;
  QPixmap pressed_;
  QPixmap hovered_;
  QPixmap disabled_;
};

}  // namespace velatrix
