#include "ui/web_page.h"

#include <QtWebEngineCore/qtwebenginecoreversion.h>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QtGlobal>
#include <optional>
#include <string>
#include <utility>

#include "core/page_rules.h"
#include "renderer_ended_page.h"
#include "ui/error_box.h"
#include "ui/file_chooser.h"
#include "ui/message_box.h"

namespace velatrix {
namespace {

// Qt WebEngine asks its before-unload question through the confirmation dialog, in these words.
bool IsBeforeUnloadQuestion(const QString& message) {
  return message ==
         QCoreApplication::translate(
             "QWebEnginePage",
             "Are you sure you want to leave this page? Changes that you made may not be saved.");
}

// The address of the button on the page shown after the renderer died; never loaded.
constexpr char kLoadAgainAddress[] = "velatrix-page:load-again";

// The program asks the user nothing: what a page would need the user's word for is refused at
// once, so that the page hears back instead of waiting for ever.
void RefusePermissions(QWebEnginePage* page) {
#if QTWEBENGINECORE_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  QObject::connect(page, &QWebEnginePage::permissionRequested, page,
                   [](QWebEnginePermission permission) { permission.deny(); });
#else
  QObject::connect(page, &QWebEnginePage::featurePermissionRequested, page,
                   [page](const QUrl& origin, QWebEnginePage::Feature feature) {
                     page->setFeaturePermission(origin, feature,
                                                QWebEnginePage::PermissionDeniedByUser);
                   });
#endif
}

}  // namespace

WebPage::WebPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {
  // Video players and games may fill the screen; copy buttons may write to the clipboard, but
  // no page reads it.
  settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
  settings()->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, true);
  settings()->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
  connect(
      this, &QWebEnginePage::renderProcessTerminated, this,
      [this](RenderProcessTerminationStatus status, int /*exitCode*/) { OnRendererEnded(status); });
  connect(this, &QWebEnginePage::newWindowRequested, this, &WebPage::OnNewWindowRequested);
  RefusePermissions(this);
  connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
          [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
  connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
          [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
}

void WebPage::StopDialogs() {
  dialogsStopped_ = true;
  if (QWebEngineView* view = QWebEngineView::forPage(this)) {
    CloseMessageBoxes(view->window());
  }
}

QStringList WebPage::chooseFiles(FileSelectionMode mode, const QStringList& oldFiles,
                                 const QStringList& acceptedMimeTypes) {
  QWebEngineView* view = QWebEngineView::forPage(this);
  if (view == nullptr || dialogsStopped_) {
    return {};
  }
  return ChooseFiles(view->window(), mode, oldFiles, acceptedMimeTypes);
}

void WebPage::ShowPageDialog(const QString& messageText) {
  QWebEngineView* view = QWebEngineView::forPage(this);
  const std::u16string text = messageText.toStdU16String();
  if (const std::optional<std::u16string> clipboardText = ClipboardTextOfDialog(text)) {
    const QString wanted = QString::fromStdU16String(*clipboardText);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(wanted);
    if (clipboard->text() != wanted) {
      ShowErrorBox(view, "Cannot open clipboard");
    }
    return;
  }
  // Past a flood, or once the program is closing, a dialog returns at once, as in browsers.
  if (view == nullptr || dialogsStopped_ || !dialogs_.Admit(FloodGate::Clock::now())) {
    return;
  }
  // The page waits for the box; the title bar stays usable, to move or close the program.
  view->setEnabled(false);
  const auto enableView = qScopeGuard([view] { view->setEnabled(true); });
  ShowMessageBox(view->window(), QStringLiteral("提示"), messageText, MessageBoxButtons::kOk);
}

void WebPage::OnNewWindowRequested(const QWebEngineNewWindowRequest& request) {
  // No window is ever created here: the request is left unanswered.
  const QUrl& target = request.requestedUrl();
  if (IsWebOrMailAddress(target.toString(QUrl::FullyEncoded).toStdU16String()) &&
      (request.isUserInitiated() || popups_.Admit(FloodGate::Clock::now()))) {
    QDesktopServices::openUrl(target);
  }
}

void WebPage::OnRendererEnded(RenderProcessTerminationStatus status) {
  if (status == NormalTerminationStatus) {
    return;
  }
  if (!url().isEmpty() && url() != QUrl(QStringLiteral("about:blank"))) {
    lostUrl_ = url();
  }
  // Loads go out once the engine has finished with the ended renderer.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (reloads_.Admit(FloodGate::Clock::now())) {
          load(lostUrl_);
        } else {
          setHtml(QString::fromUtf8(kRendererEndedPage.data(),
                                    static_cast<qsizetype>(kRendererEndedPage.size()))
                      .arg(QLatin1String(kLoadAgainAddress)),
                  QUrl(QStringLiteral("about:blank")));
        }
      },
      Qt::QueuedConnection);
}

void WebPage::javaScriptAlert(const QUrl& /*securityOrigin*/, const QString& message) {
  ShowPageDialog(message);
}

bool WebPage::javaScriptConfirm(const QUrl& securityOrigin, const QString& message) {
  if (IsBeforeUnloadQuestion(message)) {
    // Closing the window leaves the page without asking: the window can always be closed.
    return dialogsStopped_ || QWebEnginePage::javaScriptConfirm(securityOrigin, message);
  }
  ShowPageDialog(message);
  return false;
}

bool WebPage::javaScriptPrompt(const QUrl& /*securityOrigin*/, const QString& message,
                               const QString& /*defaultValue*/, QString* /*result*/) {
  ShowPageDialog(message);
  return false;
}

void WebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel /*level*/,
                                       const QString& /*message*/, int /*lineNumber*/,
                                       const QString& /*sourceID*/) {}

bool WebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  if (url.toString() == QLatin1String(kLoadAgainAddress)) {
    if (!lostUrl_.isEmpty()) {
      load(lostUrl_);
    }
    return false;
  }
  const std::u16string address = url.toString(QUrl::FullyEncoded).toStdU16String();
  // A frame's navigations interleave with those of other frames, so only the top frame's way is
  // known: the address it asked for before a redirect.
  std::u16string askedBefore;
  if (isMainFrame) {
    askedBefore = std::exchange(topFrameAsked_, address);
  }
  if (type == NavigationTypeRedirect && !MayRedirectTo(address, askedBefore)) {
    return false;
  }
  return MayNavigateTo(address) && QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

}  // namespace velatrix
