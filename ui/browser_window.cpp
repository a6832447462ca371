#include "ui/browser_window.h"

#include <QCloseEvent>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineView>
#include <chrono>
#include <utility>

#include "ui/download_saver.h"
#include "ui/guarded.h"
#include "ui/notice.h"
#include "ui/page_menu.h"
#include "ui/page_printer.h"
#include "ui/page_zoom.h"
#include "ui/skinned_frame.h"
#include "ui/title_bar.h"
#include "ui/web_page.h"
#include "ui/x11_window.h"

namespace velatrix {
namespace {

// The window's size until the launcher gives one.
constexpr QSize kDesignSize{1008, 514};
// The logo, the start of the title and both buttons stay in view and usable.
constexpr QSize kMinimumSize{200, 100};
// Launchers end the program right after its window closes, so the page is blanked first: its
// unload handlers run and its media stop while the window is still there. The engine's own
// timeouts end a page's handlers that hang; an engine that has not loaded the blank page by then
// gets no longer.
constexpr std::chrono::seconds kBlankingWithin{5};
const QUrl kBlankPage(QStringLiteral("about:blank"));

// Qt reads "[*]" in a window title as the place of a modified-document mark and shows nothing
// there; a doubled one shows as it stands.
QString TitleShownAsItStands(const std::u16string& title) {
  return QString::fromStdU16String(title).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

}  // namespace

BrowserWindow::BrowserWindow(const std::optional<LaunchArgument>& launch,
                             QWebEngineProfile* profile)
    : skin_(new SkinnedFrame(this, QStringLiteral(":/art/background.png"))),
      titleBar_(new TitleBar(skin_->Panel())),
      view_(new QWebEngineView(skin_->Panel())),
      page_(new WebPage(profile, view_)),
      leaveFullScreen_(new QShortcut(QKeySequence(Qt::Key_Escape), this)),
      notice_(new Notice(skin_->Panel())),
      blankingTimeout_(new QTimer(this)) {
  setObjectName(QStringLiteral("frmbrowser"));
  setWindowTitle(QStringLiteral("frmbrowser"));
  view_->setObjectName(QStringLiteral("view"));
  resize(kDesignSize);

  auto* layout = new QVBoxLayout(skin_->Panel());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(titleBar_);
  layout->addWidget(view_, 1);
  SetFrameColour(TitleBar::kDefaultColour);

  connect(titleBar_, &TitleBar::MoveRequested, this, &BrowserWindow::OnMoveRequested);
  connect(titleBar_, &TitleBar::MinimizeClicked, this, &BrowserWindow::OnMinimizeClicked);
  connect(titleBar_, &TitleBar::CloseClicked, this, &BrowserWindow::OnCloseClicked);

  connect(page_, &QWebEnginePage::fullScreenRequested, this, &BrowserWindow::OnFullScreenRequested);
  // Escape leaves a page's full screen, as in browsers; otherwise the page keeps the key.
  leaveFullScreen_->setContext(Qt::WindowShortcut);
  leaveFullScreen_->setEnabled(false);
  connect(leaveFullScreen_, &QShortcut::activated, this,
          [this] { page_->triggerAction(QWebEnginePage::ExitFullScreen); });

  DownloadSaver::Attach(profile, notice_);
  AddZoomKeys(this, view_);
  AddPageMenu(view_, new PagePrinter(view_, this));

  blankingTimeout_->setSingleShot(true);
  blankingTimeout_->setInterval(kBlankingWithin);
  connect(blankingTimeout_, &QTimer::timeout, this, &BrowserWindow::FinishBlanking);
  connect(page_, &QWebEnginePage::loadFinished, this, &BrowserWindow::OnLoadFinished);

  view_->setPage(page_);
  // The page has the keyboard first; Tab leaves it for the title bar's buttons.
  view_->setFocus();
  // The initial page starts the page's engine side; a later load replaces it.
  view_->load(kBlankPage);
  if (launch) {
    Guarded(this, [&] { Apply(*launch); });
  }
  skin_->FitToScreen(kMinimumSize);
  skin_->CentreOnScreen();
}

void BrowserWindow::Apply(const LaunchArgument& launch) {
  titleBar_->SetTitle(QString::fromStdU16String(launch.title));
  setWindowTitle(TitleShownAsItStands(launch.title));
  if (launch.error) {
    return;
  }
  // The engine ignores an empty address; the page shown stays.
  if (!launch.url.empty()) {
    view_->load(QUrl(QString::fromStdU16String(launch.url)));
  }
  resize(launch.width.value_or(width()), launch.height.value_or(height()));
  if (launch.titleBarColour) {
    SetFrameColour(*launch.titleBarColour);
  }
}

void BrowserWindow::SetFrameColour(std::uint32_t bgr) {
  titleBar_->SetColour(bgr);
  // Where the panel shows around the page (below it on Wayland) it matches the title bar.
  SetBackgroundColour(skin_->Panel(), bgr);
}

void BrowserWindow::OnMoveRequested(QPoint globalPress) {
  skin_->StartMove(globalPress);
  // Makes the page lay itself out again, as when the window is resized.
  view_->resize(view_->width() - 1, view_->height());
  skin_->Panel()->layout()->invalidate();
  skin_->Panel()->layout()->activate();
}

void BrowserWindow::OnFullScreenRequested(QWebEngineFullScreenRequest request) {
  request.accept();
  titleBar_->setVisible(!request.toggleOn());
  leaveFullScreen_->setEnabled(request.toggleOn());
  skin_->SetFullScreen(request.toggleOn());
  // A page that fills the screen could pass for anything else on it: the way out is said.
  if (request.toggleOn()) {
    notice_->ShowWarning(tr("按 Esc 退出全屏 Press Esc to leave full screen"));
  }
}

void BrowserWindow::OnMinimizeClicked() {
  QMetaObject::invokeMethod(this, &QWidget::showMinimized, Qt::QueuedConnection);
}

void BrowserWindow::BlankPage(std::function<void()> then) {
  afterBlanking_ = std::move(then);
  blankingTimeout_->start();
  view_->load(kBlankPage);
}

void BrowserWindow::OnLoadFinished() {
  if (blankingTimeout_->isActive() && page_->url() == kBlankPage) {
    FinishBlanking();
  }
}

void BrowserWindow::FinishBlanking() {
  blankingTimeout_->stop();
  if (const std::function<void()> then = std::exchange(afterBlanking_, nullptr)) {
    then();
  }
}

void BrowserWindow::OnCloseClicked() {
  if (blankingTimeout_->isActive()) {
    return;
  }
  // The window can always be closed: the page asks nothing more. The button blanks the page
  // before the close, which blanks it once more.
  page_->StopDialogs();
  BlankPage([this] { close(); });
}

void BrowserWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  KeepEmptyTitleEmpty(*this);
}

void BrowserWindow::closeEvent(QCloseEvent* event) {
  if (blankedForClose_) {
    event->accept();
    return;
  }
  // The window goes once the page is blank; a close asked for meanwhile changes nothing.
  event->ignore();
  if (blankingTimeout_->isActive() && afterBlanking_) {
    return;
  }
  // A box the page is waiting for goes first, and the page gets no other.
  page_->StopDialogs();
  Guarded(this, [this] {
    BlankPage([this] {
      blankedForClose_ = true;
      close();
    });
  });
}

}  // namespace velatrix
