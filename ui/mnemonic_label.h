#pragma once

#include <QWidget>

namespace velatrix {

// A label that draws "&" the Windows way: a single ampersand is not drawn and underlines the
// next character, "&&" draws one ampersand.
class MnemonicLabel : public QWidget {
  Q_OBJECT

 public:
  enum class Sizing {
    kFitsText,      // one line; the label sizes itself to its text
    kFixedWrapped,  // the label keeps its size; the text wraps and is cut where it does not fit
  };

  MnemonicLabel(const QString& text, QWidget* parent, Sizing sizing = Sizing::kFitsText);

  void SetText(const QString& text);
  [[nodiscard]] const QString& Text() const { return text_; }
  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  [[nodiscard]] QSize TextSize() const;
  [[nodiscard]] int TextFlags() const;

  QString text_;
  Sizing sizing_;
};

}  // namespace velatrix
