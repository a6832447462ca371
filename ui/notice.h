#pragma once

#include <QLabel>
#include <chrono>

class QTimer;

namespace velatrix {

// A short message over the bottom of its parent that goes away by itself and takes no input. A
// warning stays for its whole time whatever else is told meanwhile: the latest other message waits
// and follows it.
class Notice : public QLabel {
  Q_OBJECT

 public:
  explicit Notice(QWidget* parent, std::chrono::milliseconds shownFor = std::chrono::seconds(6));

  void Show(const QString& text);
  void ShowWarning(const QString& text);

 private:
  void Display(const QString& text, bool warning);
  void OnTimeUp();

  QTimer* hideTimer_;
  bool showingWarning_ = false;
  QString waiting_;
};

}  // namespace velatrix
