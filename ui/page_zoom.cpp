#include "ui/page_zoom.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWebEngineView>
#include <functional>
#include <initializer_list>

#include "core/zoom_levels.h"

namespace velatrix {
namespace {

void AddKeys(QWidget* window, std::initializer_list<QKeySequence> keys,
             const std::function<void()>& action) {
  for (const QKeySequence& key : keys) {
    auto* shortcut = new QShortcut(key, window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, action);
  }
}

}  // namespace

void AddZoomKeys(QWidget* window, QWebEngineView* view) {
  AddKeys(window, {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
          [view] { view->setZoomFactor(ZoomedIn(view->zoomFactor())); });
  AddKeys(window, {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
          [view] { view->setZoomFactor(ZoomedOut(view->zoomFactor())); });
  AddKeys(window, {QKeySequence(Qt::CTRL | Qt::Key_0)}, [view] { view->setZoomFactor(1.0); });
}

}  // namespace velatrix
