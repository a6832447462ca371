#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScreen>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <memory>

#include "core/launch_argument.h"
#include "support/test_profile.h"
#include "ui/browser_window.h"
#include "ui/download_saver.h"
#include "ui/notice.h"
#include "ui/qt_shapes.h"
#include "ui/title_bar.h"

// Readable failure messages for Qt's strings.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << text.toStdString();
}

namespace velatrix {
namespace {

using Arguments = std::vector<std::u16string>;

std::unique_ptr<BrowserWindow> Open(const Arguments& arguments) {
  // The profile keeps the tests' saver.
  static auto* const kDownloads = new DownloadSaver(TestProfile(), TestProfile());
  auto window =
      std::make_unique<BrowserWindow>(ReadLaunchArgument(arguments), TestProfile(), kDownloads);
  window->show();
  return window;
}

// Loads finish on the engine's own time.
bool ShowsPage(const BrowserWindow& window, const QString& url) {
  return QTest::qWaitFor([&] { return window.View()->url() == QUrl(url); }, 10000);
}

QColor TitleBarColour(const BrowserWindow& window) {
  return window.findChild<TitleBar*>()->palette().color(QPalette::Window);
}

QString TitleText(const BrowserWindow& window) {
  return window.findChild<TitleBar*>()->Title();
}

TEST(BrowserWindow, TakesTitleSizeColourAndPageFromTheLaunchArgument) {
  const auto window = Open({u"示例appexe{aurl:'about:blank#x',awidth:800,aheight:600,atype:0}"});
  EXPECT_EQ(window->size(), QSize(800, 600));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("示例"));
  EXPECT_EQ(TitleText(*window), QStringLiteral("示例"));
  EXPECT_EQ(TitleBarColour(*window), QColor(0x20, 0x87, 0xCF));
  EXPECT_TRUE(ShowsPage(*window, "about:blank#x"));
  EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
}

TEST(BrowserWindow, KeepsItsDesignWithoutAUsableArgument) {
  const Arguments cases[] = {{}, {u"a", u"b"}, {u"no marker"}, {u""}};
  for (const Arguments& arguments : cases) {
    const auto window = Open(arguments);
    EXPECT_EQ(window->size(), QSize(1008, 514));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("frmbrowser"));
    EXPECT_EQ(TitleText(*window), QStringLiteral("lbltitle"));
    EXPECT_EQ(TitleBarColour(*window), QColor(0x57, 0xA1, 0x57));
    EXPECT_TRUE(ShowsPage(*window, "about:blank"));
  }
}

TEST(BrowserWindow, AppliesOnlyTheTitleWhenTheObjectCannotBeRead) {
  const auto window = Open({u"T&itleappexe{aurl:'about:blank#x',awidth:800,atype:0"});
  EXPECT_EQ(window->windowTitle(), QStringLiteral("T&itle"));
  EXPECT_EQ(TitleText(*window), QStringLiteral("T&itle"));
  EXPECT_EQ(window->size(), QSize(1008, 514));
  EXPECT_EQ(TitleBarColour(*window), QColor(0x57, 0xA1, 0x57));
  EXPECT_TRUE(ShowsPage(*window, "about:blank"));
}

TEST(BrowserWindow, AnArgumentEndingAtTheMarkerSetsOnlyTheTitle) {
  const auto window = Open({u"Titleappexe"});
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Title"));
  EXPECT_EQ(window->size(), QSize(1008, 514));
  EXPECT_EQ(TitleBarColour(*window), QColor(0x57, 0xA1, 0x57));
  EXPECT_TRUE(ShowsPage(*window, "about:blank"));
}

TEST(BrowserWindow, LaysOutThePanelTitleBarAndAnchoredButtons) {
  const auto window = Open({u"tappexe{awidth:700,aheight:400}"});
  const auto* panel = window->findChild<QWidget*>("panel");
  EXPECT_EQ(panel->geometry(), QRect(1, 1, 698, 398));
  EXPECT_EQ(window->findChild<TitleBar*>()->geometry(), QRect(0, 0, 698, 41));
  EXPECT_EQ(window->View()->geometry(), QRect(0, 41, 698, 357));
  // The buttons keep their designed distance from the right edge.
  EXPECT_EQ(window->findChild<QWidget*>("closeButton")->geometry(),
            QRect(698 - 4 - 26, -1, 26, 32));
  EXPECT_EQ(window->findChild<QWidget*>("minimizeButton")->geometry(),
            QRect(698 - 44 - 26, -2, 26, 38));
  EXPECT_EQ(window->findChild<QWidget*>("title")->pos(), QPoint(47, 14));

  window->resize(900, 500);
  EXPECT_EQ(panel->geometry(), QRect(1, 1, 898, 498));
  EXPECT_EQ(window->findChild<QWidget*>("closeButton")->x(), 898 - 4 - 26);
  // The corners are cut, the edges are not.
  EXPECT_EQ(window->mask(), RoundRectRegion(900, 500, 15));
  EXPECT_FALSE(window->mask().contains(QPoint(0, 0)));
  EXPECT_TRUE(window->mask().contains(QPoint(450, 0)));
  EXPECT_EQ(panel->mask(), RoundRectRegion(898, 498, 17));
}

TEST(BrowserWindow, HoveringTheEdgesShowsTheResizeCursor) {
  const auto window = Open({u"tappexe{awidth:600,aheight:400}"});
  const struct {
    QPoint at;
    Qt::CursorShape shape;
  } cases[] = {
      {{599, 200}, Qt::SizeHorCursor},
      {{0, 200}, Qt::SizeHorCursor},
      {{300, 399}, Qt::SizeVerCursor},
      {{300, 0}, Qt::SizeVerCursor},
      {{595, 395}, Qt::SizeFDiagCursor},
      {{2, 2}, Qt::SizeFDiagCursor},
      {{2, 397}, Qt::SizeBDiagCursor},
      // A few pixels in, over the title bar and the page.
      {{596, 200}, Qt::SizeHorCursor},
      {{300, 4}, Qt::SizeVerCursor},
      {{593, 200}, Qt::ArrowCursor},
      {{300, 7}, Qt::ArrowCursor},
  };
  for (const auto& c : cases) {
    QWidget* const under = window->childAt(c.at);
    ASSERT_NE(under, nullptr) << c.at.x() << "," << c.at.y();
    const QPoint local = under->mapFrom(window.get(), c.at);
    QMouseEvent move(QEvent::MouseMove, local, window->mapToGlobal(c.at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(under, &move);
    EXPECT_EQ(under->cursor().shape(), c.shape) << c.at.x() << "," << c.at.y();
  }
}

TEST(BrowserWindow, AnEdgeResizesOnlyOnceDraggedAndFromWhereItWasPressed) {
  // Nothing here can resize the window for the program: it follows the mouse by hand.
  const auto window = Open({u"tappexe{awidth:600,aheight:400}"});
  QWidget* const band = window->childAt(599, 200);
  ASSERT_NE(band, nullptr);
  const auto send = [&](QWidget* to, QEvent::Type type, int x, Qt::MouseButtons buttons) {
    const QPoint global = window->mapToGlobal(QPoint(x, 200));
    QMouseEvent event(type, to->mapFromGlobal(global), global, Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(to, &event);
  };
  const int far = QGuiApplication::styleHints()->startDragDistance();

  // A click, or a press that hardly moves, leaves the window as it is.
  send(band, QEvent::MouseButtonPress, 599, Qt::LeftButton);
  send(band, QEvent::MouseButtonRelease, 599, Qt::NoButton);
  send(band, QEvent::MouseMove, 599 + far + 5, Qt::NoButton);
  send(band, QEvent::MouseButtonPress, 599, Qt::LeftButton);
  send(band, QEvent::MouseMove, 599 + far - 1, Qt::LeftButton);
  EXPECT_EQ(window->width(), 600);

  // Once dragged, the edge follows the mouse from the press, and stops with the release.
  send(band, QEvent::MouseMove, 599 + far + 20, Qt::LeftButton);
  EXPECT_EQ(window->width(), 600 + far + 20);
  send(window.get(), QEvent::MouseMove, 599 + far + 30, Qt::LeftButton);
  EXPECT_EQ(window->width(), 600 + far + 30);
  send(window.get(), QEvent::MouseButtonRelease, 599 + far + 30, Qt::NoButton);
  send(window.get(), QEvent::MouseMove, 599 + far + 60, Qt::NoButton);
  EXPECT_EQ(window->width(), 600 + far + 30);
}

TEST(BrowserWindow, ADoubleClickOnTheFreeTitleBarMaximizesSquareAndWithoutBandsAndASecondRestores) {
  const auto window = Open({u"tappexe{awidth:600,aheight:400}"});
  auto* const bar = window->findChild<TitleBar*>();
  const QRect before = window->geometry();
  const auto bandAt = [&](QPoint at) {
    const QWidget* under = window->childAt(at);
    return under != nullptr && under->objectName() == QStringLiteral("edgeBand");
  };
  ASSERT_TRUE(bandAt({window->width() - 1, 200}));
  ASSERT_FALSE(window->mask().contains(QPoint(0, 0)));

  // The logo and the title keep their double-clicks.
  QTest::mouseDClick(bar, Qt::LeftButton, {}, {20, 20});
  QTest::mouseDClick(bar->findChild<QWidget*>(QStringLiteral("title")), Qt::LeftButton, {}, {5, 5});
  EXPECT_FALSE(window->isMaximized());

  QTest::mouseDClick(bar, Qt::LeftButton, {}, {300, 20});
  ASSERT_TRUE(window->isMaximized());
  EXPECT_EQ(window->geometry(), window->screen()->availableGeometry());
  EXPECT_EQ(window->mask(), QRegion(window->rect()));
  for (const QPoint at : {QPoint(window->width() - 1, 200), QPoint(0, 200), QPoint(300, 0),
                          QPoint(window->width() - 3, window->height() - 3)}) {
    EXPECT_FALSE(bandAt(at)) << at.x() << "," << at.y();
  }

  QTest::mouseDClick(bar, Qt::LeftButton, {}, {300, 20});
  EXPECT_FALSE(window->isMaximized());
  EXPECT_EQ(window->geometry(), before);
  EXPECT_FALSE(window->mask().contains(QPoint(0, 0)));
  EXPECT_TRUE(bandAt({window->width() - 1, 200}));
}

// Makes `downloads` the user's download folder while it lives, as the desktop's user-dirs file
// names it.
class DownloadFolderSetting {
 public:
  explicit DownloadFolderSetting(const QString& downloads)
      : dirs_(QDir(TestConfigFolder()).filePath(QStringLiteral("user-dirs.dirs"))) {
    EXPECT_TRUE(dirs_.open(QIODevice::WriteOnly)) << dirs_.errorString().toStdString();
    dirs_.write(QStringLiteral("XDG_DOWNLOAD_DIR=\"%1\"\n").arg(downloads).toUtf8());
    dirs_.close();
  }
  ~DownloadFolderSetting() { dirs_.remove(); }
  DownloadFolderSetting(const DownloadFolderSetting&) = delete;
  DownloadFolderSetting& operator=(const DownloadFolderSetting&) = delete;
  DownloadFolderSetting(DownloadFolderSetting&&) = delete;
  DownloadFolderSetting& operator=(DownloadFolderSetting&&) = delete;

 private:
  QFile dirs_;
};

TEST(BrowserWindow, ADownloadIsSavedOnceAndToldInTheWindowTheUserIsIn) {
  QTemporaryDir home;
  const QString downloads = home.filePath(QStringLiteral("downloads"));
  const DownloadFolderSetting setting(downloads);

  // Two windows on one profile, as when a later copy hands its window over; the user is in the
  // first.
  const auto first = Open({u"aappexe{aurl:'about:blank'}"});
  const auto second = Open({u"bappexe{aurl:'about:blank'}"});
  first->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(first.get()));
  second->View()->page()->download(QUrl(QStringLiteral("data:text/plain,saved")),
                                   QStringLiteral("two.txt"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(downloads + QStringLiteral("/two.txt")); },
                              10000));
  EXPECT_EQ(QDir(downloads).entryList(QDir::Files), QStringList{QStringLiteral("two.txt")});
  EXPECT_TRUE(first->findChild<Notice*>()->isVisible());
  EXPECT_FALSE(second->findChild<Notice*>()->isVisible());
}

TEST(BrowserWindow, ADownloadThatCannotBeSavedSaysWhy) {
  QTemporaryDir home;
  const QString file = home.filePath(QStringLiteral("file"));
  ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
  struct Case {
    QString folder;
    QString why;
  };
  const Case cases[] = {
      {file, QStringLiteral("(the download folder %1 is not a folder)").arg(file)},
      {file + QStringLiteral("/downloads"),
       QStringLiteral("(the download folder %1/downloads cannot be made)").arg(file)},
  };
  for (const Case& c : cases) {
    const DownloadFolderSetting setting(c.folder);
    const auto window = Open({u"aappexe{aurl:'about:blank'}"});
    window->View()->page()->download(QUrl(QStringLiteral("data:text/plain,saved")),
                                     QStringLiteral("one.txt"));
    const auto* notice = window->findChild<Notice*>();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return notice->text().contains(QStringLiteral("failed")); }, 10000))
        << notice->text().toStdString();
    EXPECT_TRUE(notice->text().endsWith(c.why)) << notice->text().toStdString();
  }
}

TEST(BrowserWindow, ClosingBlanksThePageWhileTheEventLoopRunsAndTheWindowGoes) {
  for (const bool byButton : {true, false}) {
    const auto window = Open({u"tappexe{aurl:'about:blank#page'}"});
    ASSERT_TRUE(ShowsPage(*window, "about:blank#page"));
    if (byButton) {
      window->findChild<QAbstractButton*>("closeButton")->click();
    } else {
      window->close();
    }
    // The window waits for the blank page (at most a second per blanking) and then goes.
    EXPECT_TRUE(window->isVisible()) << byButton;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 10000)) << byButton;
    EXPECT_TRUE(ShowsPage(*window, "about:blank")) << byButton;
    // Once gone, it stays gone.
    window->close();
    EXPECT_FALSE(window->isVisible()) << byButton;
  }
}

TEST(BrowserWindow, TheMinimizeButtonMinimizes) {
  const auto window = Open({});
  window->findChild<QAbstractButton*>("minimizeButton")->click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->isMinimized(); }, 2000));
}

}  // namespace
}  // namespace velatrix
