#pragma once

#include <QLabel>

class QTimer;

namespace velatrix {

// A short message over the bottom of its parent that goes away by itself and takes no input.
class Notice : public QLabel {
  Q_OBJECT

 public:
  explicit Notice(QWidget* parent);

  void Show(const QString& text);

 private:
  QTimer* hideTimer_;
};

}  // namespace velatrix
