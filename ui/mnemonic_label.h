#pragma once

#include <QWidget>

namespace velatrix {

// A label that draws "&" the Windows way: a single ampersand is not drawn and underlines the
// next character, "&&" draws one ampersand. It sizes itself to its text.
class MnemonicLabel : public QWidget {
 public:
  MnemonicLabel(const QString& text, QWidget* parent);

  void setText(const QString& text);
  [[nodiscard]] const QString& text() const { return text_; }
  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  [[nodiscard]] QSize TextSize() const;

  QString text_;
};

}  // namespace velatrix
