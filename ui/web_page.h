#pragma once

#include <QWebEnginePage>

#include <string>

#include "core/flood_gate.h"

class QWebEngineNewWindowRequest;

namespace velatrix {

// The page of the browser window, and what it may do. Its alerts, confirmations and prompts
// answer nothing: a text that begins with "alert" goes to the clipboard, any other shows the
// program's message box, a few in a row at most. New windows never open: web and mail addresses
// go to the system's handler, a few at a time unless the user clicked. Navigations to schemes the
// engine does not show are dropped, but for mail addresses, and so are redirects into local1 but
// from a local1 page. When the renderer dies the page is
// loaded again; when it dies again soon, a short page says so and offers to load it again. A file
// input's dialog starts in the user's documents folder.
class WebPage : public QWebEnginePage {
  Q_OBJECT

 public:
  WebPage(QWebEngineProfile* profile, QObject* parent);

  // The program is closing: the boxes that are up close, and dialogs return at once from now on.
  void StopDialogs();

 protected:
  void javaScriptAlert(const QUrl& securityOrigin, const QString& message) override;
  bool javaScriptConfirm(const QUrl& securityOrigin, const QString& message) override;
  bool javaScriptPrompt(const QUrl& securityOrigin, const QString& message,
                        const QString& defaultValue, QString* result) override;
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  QStringList chooseFiles(FileSelectionMode mode, const QStringList& oldFiles,
                          const QStringList& acceptedMimeTypes) override;
  // The page's console stays in the page: it would fill the launcher's log at the page's will.
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                int lineNumber, const QString& sourceID) override;

 private:
  void ShowPageDialog(const QString& messageText);
  void OnNewWindowRequested(const QWebEngineNewWindowRequest& request);
  void OnRendererEnded(RenderProcessTerminationStatus status);

  FloodGate dialogs_{3, std::chrono::seconds(2), std::chrono::seconds(10)};
  FloodGate popups_{3, std::chrono::seconds(5), std::chrono::seconds(0)};
  FloodGate reloads_{1, std::chrono::seconds(30), std::chrono::seconds(0)};
  bool dialogsStopped_ = false;
  QUrl lostUrl_;
  std::u16string topFrameAsked_;  // the address the top frame asked for last
};

}  // namespace velatrix
