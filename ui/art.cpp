#include "ui/art.h"

#include <QGuiApplication>
#include <cmath>

namespace velatrix {

QPixmap Art(const QString& path) {
  const qreal ratio = QGuiApplication::instance() != nullptr ? qApp->devicePixelRatio() : 1.0;
  if (ratio > 1.0) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    QPixmap fine(path.left(dot) + QStringLiteral("@2x") + path.mid(dot));
    if (!fine.isNull()) {
      // Other scales (1.5, 3) get it smoothly resampled to their own device pixels.
      if (ratio != 2.0) {
        const QSize device(static_cast<int>(std::lround(fine.width() / 2.0 * ratio)),
                           static_cast<int>(std::lround(fine.height() / 2.0 * ratio)));
        fine = fine.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      }
      fine.setDevicePixelRatio(ratio);
      return fine;
    }
  }
  return QPixmap{path};
}

}  // namespace velatrix
