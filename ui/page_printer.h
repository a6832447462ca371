#pragma once

#include <QObject>
#include <memory>

#include "core/flood_gate.h"

class QPrinter;
class QWebEngineView;

namespace velatrix {

// Prints the page of a view through the system's print dialog: when the page asks
// (`window.print()`), with Ctrl+P and from the context menu. The dialog blocks no window, so that
// the program can always be closed; one print at a time. A page that asks again and again gets a
// few dialogs and then none for a while, as with its other dialogs.
class PagePrinter : public QObject {
  Q_OBJECT

 public:
  // Prints for `view`, and for Ctrl+P in `window`.
  PagePrinter(QWebEngineView* view, QWidget* window);
  ~PagePrinter() override;

  // Opens the dialog for the user, unless one is up or the page is being printed.
  void Print();

 private:
  void OnPageAsked();
  void OnPrintFinished(bool success);

  QWebEngineView* view_;
  // Lives from the dialog until the engine has sent the last page.
  std::unique_ptr<QPrinter> printer_;
  FloodGate pageRequests_{3, std::chrono::seconds(2), std::chrono::seconds(10)};
};

}  // namespace velatrix
