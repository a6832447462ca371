#include "app/handed_over_windows.h"

#include <QGuiApplication>
#include <QLocalSocket>
#include <QScreen>
#include <algorithm>
#include <string>

#include "app/launch_listener.h"
#include "core/launch_argument.h"
#include "ui/browser_window.h"

namespace velatrix {
namespace {

constexpr int kCascadeStep = 32;

// One step on from `previous`, or back to the area's corner where the window would leave it.
QPoint Cascaded(const QRect& previous, const QSize& size, const QRect& area) {
  QPoint next = previous.topLeft() + QPoint(kCascadeStep, kCascadeStep);
  if (next.x() + size.width() > area.right() + 1 || next.y() + size.height() > area.bottom() + 1) {
    next = area.topLeft();
  }
  return next;
}

}  // namespace

HandedOverWindows::HandedOverWindows(QWebEngineProfile* profile, DownloadSaver* downloads,
                                     QWidget* first)
    : profile_(profile), downloads_(downloads), first_(first) {}

HandedOverWindows::~HandedOverWindows() {
  for (const QPointer<BrowserWindow>& window : windows_) {
    delete window.data();
  }
}

void HandedOverWindows::Open(const std::vector<std::u16string>& arguments, QLocalSocket* client) {
  auto* window = new BrowserWindow(ReadLaunchArgument(arguments), profile_, downloads_);
  window->setAttribute(Qt::WA_DeleteOnClose);

  std::erase_if(windows_, [](const QPointer<BrowserWindow>& open) { return open.isNull(); });
  const QWidget* previous = !windows_.empty() ? windows_.back().data() : first_.data();
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (previous != nullptr && previous->isVisible() && screen != nullptr) {
    window->move(Cascaded(previous->geometry(), window->size(), screen->availableGeometry()));
  }
  windows_.emplace_back(window);

  // A copy whose launcher ended it takes its window along.
  const QMetaObject::Connection closing =
      connect(client, &QLocalSocket::disconnected, window, &QWidget::close);
  connect(window, &QObject::destroyed, client, [client, closing] {
    QObject::disconnect(closing);
    LaunchListener::Answer(client, 0);
  });
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace velatrix
