#include "ui/accessible_windows.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QWindow>

#include "ui/browser_window.h"

namespace velatrix {
namespace {

// Qt lists every top-level window, among them the scene the engine's view renders into off
// screen ("Offscreen"), which never gets a window of the window system and holds nothing: only
// windows that have one are listed.
class AccessibleApplication : public QAccessibleApplication {
 public:
  [[nodiscard]] int childCount() const override { return static_cast<int>(Windows().size()); }

  [[nodiscard]] QAccessibleInterface* child(int index) const override {
    const QObjectList windows = Windows();
    return index >= 0 && index < windows.size()
               ? QAccessible::queryAccessibleInterface(windows.at(index))
               : nullptr;
  }

  [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr ? static_cast<int>(Windows().indexOf(child->object())) : -1;
  }

 private:
  [[nodiscard]] static QObjectList Windows() {
    QObjectList windows;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
      if (window->handle() == nullptr || window->type() == Qt::Popup ||
          window->type() == Qt::Desktop) {
        continue;
      }
      if (const QAccessibleInterface* root = window->accessibleRoot();
          root != nullptr && root->object() != nullptr) {
        windows.append(root->object());
      }
    }
    return windows;
  }
};

QAccessibleInterface* AccessibleWindowFor(const QString& className, QObject* object) {
  if (object != nullptr && object == QCoreApplication::instance()) {
    return new AccessibleApplication;
  }
  // Qt makes a plain widget a "filler", a top-level one too.
  auto* window = qobject_cast<BrowserWindow*>(object);
  return window != nullptr &&
                 className == QLatin1String(BrowserWindow::staticMetaObject.className())
             ? new QAccessibleWidget(window, QAccessible::Window)
             : nullptr;
}

}  // namespace

void InstallAccessibleWindows() {
  QAccessible::installFactory(&AccessibleWindowFor);
}

}  // namespace velatrix
