#pragma once

#include <QObject>
#include <chrono>
#include <functional>

class QTimer;
class QWebEnginePage;

namespace velatrix {

// Replaces a page with a blank one, so that its unload handlers run and its sounds stop, and says
// when that is done: once the blank page has loaded, or once `patience` has passed where the
// engine does not get to it (a page that never yields). The event loop runs meanwhile, so the
// engine can do the work.
class PageBlanker : public QObject {
  Q_OBJECT

 public:
  PageBlanker(QWebEnginePage* page, std::chrono::milliseconds patience, QObject* parent);

  // Blanks the page and runs `then` when done, in place of the `then` of a blanking under way.
  // After one blanking ran out of patience the engine is taken to be stuck with this page: later
  // ones still ask for the blank page but run `then` at once.
  void Blank(std::function<void()> then);
  [[nodiscard]] bool Blanking() const;

 private:
  void OnLoadFinished();
  void Finish();

  QWebEnginePage* page_;
  QTimer* patience_;
  std::function<void()> then_;
  bool stuck_ = false;
};

}  // namespace velatrix
