#include "ui/art.h"

#include <QGuiApplication>

namespace velatrix {

QPixmap Art(const QString& path) {
  if (QGuiApplication::instance() != nullptr && qApp->devicePixelRatio() > 1.0) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    QPixmap fine(path.left(dot) + QStringLiteral("@2x") + path.mid(dot));
    if (!fine.isNull()) {
      fine.setDevicePixelRatio(2.0);
      return fine;
    }
  }
  return QPixmap{path};
}

}  // namespace velatrix
