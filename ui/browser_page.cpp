#include "ui/browser_page.h"

#include <QCoreApplication>

#include "ui/page_dialogs.h"

namespace velatrix {
namespace {

// Qt WebEngine asks its before-unload question through the confirmation dialog, in these words.
bool IsBeforeUnloadQuestion(const QString& message) {
  return message ==
         QCoreApplication::translate(
             "QWebEnginePage",
             "Are you sure you want to leave this page? Changes that you made may not be saved.");
}

}  // namespace

BrowserPage::BrowserPage(QWebEngineProfile* profile, QObject* parent, DialogHandler onDialog)
    : QWebEnginePage(profile, parent), onDialog_(std::move(onDialog)) {}

void BrowserPage::javaScriptAlert(const QUrl& /*securityOrigin*/, const QString& message) {
  onDialog_(message);
}

bool BrowserPage::javaScriptConfirm(const QUrl& securityOrigin, const QString& message) {
  if (IsBeforeUnloadQuestion(message)) {
    return QWebEnginePage::javaScriptConfirm(securityOrigin, message);
  }
  onDialog_(message);
  return false;
}

bool BrowserPage::javaScriptPrompt(const QUrl& /*securityOrigin*/, const QString& message,
                                   const QString& /*defaultValue*/, QString* /*result*/) {
  onDialog_(message);
  return false;
}

bool BrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  return MayNavigateTo(url.toString(QUrl::FullyEncoded).toStdU16String()) &&
         QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

}  // namespace velatrix
