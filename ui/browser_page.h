#pragma once

#include <QWebEnginePage>
#include <functional>

#include "core/flood_gate.h"

namespace velatrix {

// The page of the browser control: hands the page's alert, confirmation and prompt dialogs to
// one handler, which answers none of them, and leaves the before-unload question to the engine.
// Navigations to schemes the engine does not show are dropped, but for mail addresses. When the
// page's renderer dies, the page is loaded again; when it dies again soon, a short page says so
// and offers to load it again.
class BrowserPage : public QWebEnginePage {
 public:
  using DialogHandler = std::function<void(const QString& messageText)>;

  BrowserPage(QWebEngineProfile* profile, QObject* parent, DialogHandler onDialog);

 protected:
  void javaScriptAlert(const QUrl& securityOrigin, const QString& message) override;
  bool javaScriptConfirm(const QUrl& securityOrigin, const QString& message) override;
  bool javaScriptPrompt(const QUrl& securityOrigin, const QString& message,
                        const QString& defaultValue, QString* result) override;
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

 private:
  void OnRendererEnded(RenderProcessTerminationStatus status);

  DialogHandler onDialog_;
  FloodGate reloads_{1, std::chrono::seconds(30), std::chrono::seconds(0)};
  QUrl lostUrl_;
};

}  // namespace velatrix
