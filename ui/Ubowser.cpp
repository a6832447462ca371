#include "ui/Ubowser.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QScopeGuard>
#include <QShowEvent>
#include <QThread>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <iostream>
#include <stdexcept>

#include "core/launch_argument.h"
#include "core/page_rules.h"
#include "ui/Ushowmessage.h"
#include "ui/browser_page.h"
#include "ui/fonts.h"
#include "ui/guarded.h"
#include "ui/mnemonic_label.h"
#include "ui/png_button.h"
#include "ui/window_name.h"

namespace velatrix {
namespace {

constexpr QSize kDesignClient{1008, 514};
// The logo, the start of the title and both buttons stay in view and usable.
constexpr QSize kMinimumSize{200, 100};
// Distances of the anchored title-bar buttons from the right edge, as designed.
constexpr int kCloseRightGap = 1008 - 978 - 26;
constexpr int kMiniRightGap = 1008 - 938 - 26;

// Qt reads "[*]" in a window title as the place of a modified-document mark and shows nothing
// there; a doubled one shows as it stands.
QString TitleShownAsItStands(const std::u16string& title) {
  return QString::fromStdU16String(title).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

void ReportUnreadableObject(const JsonError& error) {
  std::cerr << "velatrix: the launch argument's object cannot be read: " << error.what
            << " at character " << error.position + 1 << " after \"appexe\"\n";
}

}  // namespace

Tfrmbrowser::Tfrmbrowser(const std::vector<std::u16string>& arguments, QWebEngineProfile* profile)
    : Tfrmbase(QStringLiteral("frmbrowser"), kDesignClient, BorderStyle::kSizeable,
               QStringLiteral(":/art/background.png")),
      rzpnltop1(new QWidget(rzpnlmain)),
      img2(new QLabel(rzpnltop1)),
      lbltitle(new MnemonicLabel(QStringLiteral("lbltitle"), rzpnltop1)),
      btn_Close(new PngButton(QStringLiteral(":/art/close"), rzpnltop1)),
      btnMini(new PngButton(QStringLiteral(":/art/mini"), rzpnltop1)),
      chrm(new QWebEngineView(rzpnlmain)) {
  rzpnltop1->setObjectName(QStringLiteral("rzpnltop1"));
  img2->setObjectName(QStringLiteral("img2"));
  lbltitle->setObjectName(QStringLiteral("lbltitle"));
  btn_Close->setObjectName(QStringLiteral("btn_Close"));
  btnMini->setObjectName(QStringLiteral("btnMini"));
  chrm->setObjectName(QStringLiteral("chrm"));
  rzpnltop1->installEventFilter(this);
  rzpnlmain->installEventFilter(this);

  img2->setGeometry(7, 4, 32, 36);
  img2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  img2->setPixmap(QPixmap(QStringLiteral(":/art/logo.png")));

  lbltitle->setFont(SongFont(14));
  QPalette titlePalette = lbltitle->palette();
  titlePalette.setColor(QPalette::WindowText, Qt::white);
  lbltitle->setPalette(titlePalette);
  lbltitle->move(47, 14);
  lbltitle->setText(lbltitle->text());

  btn_Close->resize(26, 32);
  btnMini->resize(26, 38);
  connect(btn_Close, &QAbstractButton::clicked, this,
          [this] { Guarded(this, [this] { btn_CloseClick(); }); });
  connect(btnMini, &QAbstractButton::clicked, this,
          [this] { Guarded(this, [this] { btnMiniClick(); }); });

  auto* page = new BrowserPage(profile, chrm, [this](const QString& messageText) {
    Guarded(this, [&] { chrmJsdialog(messageText); });
  });
  connect(page, &QWebEnginePage::newWindowRequested, this,
          [this](const QWebEngineNewWindowRequest& request) {
            Guarded(this,
                    [&] { chrmBeforePopup(request.requestedUrl(), request.isUserInitiated()); });
          });
  chrm->setPage(page);
  // The initial page starts the page's engine side; a later load replaces it.
  LoadUrl(defaultUrl_);

  Guarded(this, [&] { FormCreate(arguments); });
  FitToScreen(kMinimumSize);
  AlignPanelChildren();
  CentreOnScreen();
}

void Tfrmbrowser::FormCreate(const std::vector<std::u16string>& arguments) {
  SetColour(rzpnltop1, kDefaultTitleBarColour);
  // A window without a frame still gets a taskbar button of its own: Qt gives every top-level
  // window one.
  SetBorderStyle(BorderStyle::kNone);
  if (const std::optional<LaunchArgument> launch = ReadLaunchArgument(arguments)) {
    lbltitle->setText(QString::fromStdU16String(launch->title));
    if (launch->error) {
      ReportUnreadableObject(*launch->error);
    } else {
      LoadUrl(QUrl(QString::fromStdU16String(launch->url)));
      resize(launch->width.value_or(width()), launch->height.value_or(height()));
      if (launch->titleBarColour) {
        SetColour(rzpnltop1, *launch->titleBarColour);
      }
    }
    setWindowTitle(TitleShownAsItStands(launch->title));
  }
  Tfrmbase::FormCreate();
}

void Tfrmbrowser::LoadUrl(const QUrl& url) {
  // The engine ignores an empty address; the page shown stays.
  if (!url.isEmpty()) {
    chrm->load(url);
  }
}

bool Tfrmbrowser::eventFilter(QObject* watched, QEvent* event) {
  if (watched == rzpnlmain && event->type() == QEvent::Resize) {
    AlignPanelChildren();
  } else if (watched == rzpnltop1 && event->type() == QEvent::Resize) {
    AnchorTitleBarButtons();
  } else if (watched == rzpnltop1 && event->type() == QEvent::MouseButtonPress) {
    const auto* press = static_cast<QMouseEvent*>(event);
    Guarded(this, [&] {
      rzpnltop1MouseDown(press->button(), press->position().toPoint(),
                         press->globalPosition().toPoint());
    });
    return true;
  }
  return Tfrmbase::eventFilter(watched, event);
}

void Tfrmbrowser::AlignPanelChildren() {
  const int width = rzpnlmain->width();
  rzpnltop1->setGeometry(0, 0, width, kTitleBarHeight);
  chrm->setGeometry(0, kTitleBarHeight, width, std::max(0, rzpnlmain->height() - kTitleBarHeight));
}

void Tfrmbrowser::AnchorTitleBarButtons() {
  const int width = rzpnltop1->width();
  btn_Close->move(width - kCloseRightGap - btn_Close->width(), -1);
  btnMini->move(width - kMiniRightGap - btnMini->width(), -2);
}

void Tfrmbrowser::rzpnltop1MouseDown(Qt::MouseButton button, QPoint position,
                                     QPoint globalPosition) {
  if (!IsFreeAreaPress(rzpnltop1, button, position)) {
    return;
  }
  StartMove(globalPosition);
  // Makes the page lay itself out again once the window has moved.
  chrm->resize(chrm->width() - 1, chrm->height());
  AlignPanelChildren();
}

void Tfrmbrowser::chrmJsdialog(const QString& messageText) {
  const std::u16string text = messageText.toStdU16String();
  if (const std::optional<std::u16string> clipboardText = ClipboardTextOfDialog(text)) {
    const QString wanted = QString::fromStdU16String(*clipboardText);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(wanted);
    if (clipboard->text() != wanted) {
      throw std::runtime_error("Cannot open clipboard");
    }
    return;
  }
  // Past a flood, or once the program is closing, a dialog returns at once, as in browsers.
  if (closing_ || !dialogs_.Admit(FloodGate::Clock::now())) {
    return;
  }
  // The page waits for the box; the title bar stays usable, to move or close the program.
  chrm->setEnabled(false);
  const auto enablePage = qScopeGuard([this] { chrm->setEnabled(true); });
  ShowMessageBox(u"提示", text, 1, u"确定", u"取消");
}

void Tfrmbrowser::chrmBeforePopup(const QUrl& targetUrl, bool userInitiated) {
  // No window is ever created here: the request is left unanswered.
  const QString url = targetUrl.toString(QUrl::FullyEncoded);
  if (IsWebOrMailAddress(url.toStdU16String()) &&
      (userInitiated || popups_.Admit(FloodGate::Clock::now()))) {
    QProcess::startDetached(QStringLiteral("xdg-open"), {url});
  }
}

void Tfrmbrowser::btnMiniClick() {
  QMetaObject::invokeMethod(this, &QWidget::showMinimized, Qt::QueuedConnection);
}

void Tfrmbrowser::BlankPage(int waitBeforeMs, int waitAfterMs) {
  QThread::msleep(static_cast<unsigned long>(waitBeforeMs));
  defaultUrl_ = QUrl(QStringLiteral("about:blank"));
  LoadUrl(defaultUrl_);
  QThread::msleep(static_cast<unsigned long>(waitAfterMs));
}

void Tfrmbrowser::btn_CloseClick() {
  BlankPage(200, 100);
  close();
}

void Tfrmbrowser::FormClose() {
  BlankPage(200, 100);
}

void Tfrmbrowser::showEvent(QShowEvent* event) {
  Tfrmbase::showEvent(event);
  KeepEmptyTitleEmpty(*this);
}

void Tfrmbrowser::closeEvent(QCloseEvent* event) {
  // A box the page is waiting for goes first, and the page gets no other.
  closing_ = true;
  CloseMessageBoxes();
  Guarded(this, [this] { FormClose(); });
  event->accept();
}

}  // namespace velatrix
