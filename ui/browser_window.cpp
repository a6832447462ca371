#include "ui/browser_window.h"

#include <QCloseEvent>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineView>
#include <chrono>

#include "core/debugging_action.h"
#include "ui/download_saver.h"
#include "ui/error_box.h"
#include "ui/notice.h"
#include "ui/page_blanker.h"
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
// Launchers end the program right after its window closes, so the page is blanked first, while
// the window is still there. A page that does not yield (a script that loops) keeps the engine
// from it for ever: the window goes after this long all the same.
constexpr std::chrono::seconds kBlankingWithin{1};

// Qt reads "[*]" in a window title as the place of a modified-document mark and shows nothing
// there; a doubled one shows as it stands.
QString TitleShownAsItStands(const std::u16string& title) {
  return QString::fromStdU16String(title).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

}  // namespace

BrowserWindow::BrowserWindow(const std::optional<LaunchArgument>& launch,
                             QWebEngineProfile* profile, DownloadSaver* downloads)
    : skin_(new SkinnedFrame(this, QStringLiteral(":/art/background.png"))),
      titleBar_(new TitleBar(skin_->Panel())),
      view_(new QWebEngineView(skin_->Panel())),
      page_(new WebPage(profile, view_)),
      leaveFullScreen_(new QShortcut(QKeySequence(Qt::Key_Escape), this)),
      notice_(new Notice(skin_->Panel())),
      blanker_(new PageBlanker(page_, kBlankingWithin, this)) {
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
  connect(titleBar_, &TitleBar::MaximizeToggled, skin_, &SkinnedFrame::ToggleMaximized);
  connect(titleBar_, &TitleBar::MinimizeClicked, this, &BrowserWindow::OnMinimizeClicked);
  connect(titleBar_, &TitleBar::CloseClicked, this, &BrowserWindow::OnCloseClicked);

  connect(page_, &QWebEnginePage::fullScreenRequested, this, &BrowserWindow::OnFullScreenRequested);
  // Escape leaves a page's full screen, as in browsers; otherwise the page keeps the key.
  leaveFullScreen_->setContext(Qt::WindowShortcut);
  leaveFullScreen_->setEnabled(false);
  connect(leaveFullScreen_, &QShortcut::activated, this,
          [this] { page_->triggerAction(QWebEnginePage::ExitFullScreen); });

  downloads->Attach(notice_);
  AddZoomKeys(this, view_);
  AddPageMenu(view_, new PagePrinter(view_, this));

  view_->setPage(page_);
  // The page has the keyboard first; Tab leaves it for the title bar's buttons.
  view_->setFocus();
  // The initial page starts the page's engine side; a later load replaces it.
  view_->load(QUrl(QStringLiteral("about:blank")));
  if (launch) {
    Apply(*launch);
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
  // The engine ignores an empty address, and would carry out a debugging action before any rule
  // of the page saw it; the page shown stays.
  if (!launch.url.empty() && !IsEngineDebuggingAction(launch.url)) {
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
    notice_->ShowWarning(QStringLiteral("按 Esc 退出全屏 Press Esc to leave full screen"));
  }
}

void BrowserWindow::OnMinimizeClicked() {
  QMetaObject::invokeMethod(this, &QWidget::showMinimized, Qt::QueuedConnection);
}

void BrowserWindow::OnCloseClicked() {
  if (blanker_->Blanking()) {
    return;
  }
  // The window can always be closed: the page asks nothing more. The button blanks the page
  // before the close, which blanks it once more.
  page_->StopDialogs();
  blanker_->Blank([this] { close(); });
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
  if (blanker_->Blanking()) {
    return;
  }
  // A box the page is waiting for goes first, and the page gets no other.
  page_->StopDialogs();
  blanker_->Blank([this] {
    blankedForClose_ = true;
    close();
  });
}

}  // namespace velatrix
